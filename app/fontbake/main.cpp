// Bakes the game's font atlas at build time: every character of the localisation table and a
// fixed set of scripts and symbols, as signed distances, from the system's TrueType fonts.
//
//   fulcrum-fontbake --out FILE --face NAME FONT[@INDEX][+PX][,FONT...] [--face ...]
//                    [--text FILE]... [--size PX] [--spread PX] [--width PX]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"
#include "platform/render/FontBaker.h"
#include "platform/render/Utf8.h"

using Platform::Log;
using Platform::Render::FontBaker;
using Platform::Render::Utf8;

namespace {

void AddRange(std::vector<char32_t>& out, char32_t first, char32_t last) {
    for (char32_t c = first; c <= last; ++c) out.push_back(c);
}

void AddText(std::vector<char32_t>& out, std::string_view utf8) {
    for (char32_t c : Utf8::Decode(utf8))
        if (c >= 0x20 && c != 0x7F && c != Utf8::Replacement) out.push_back(c);
}

// Characters the game may show that no table text contains: whole scripts for names, numbers
// and player-facing symbols, and the Chinese a program builds at run time.
std::vector<char32_t> FixedCharacters() {
    std::vector<char32_t> out;
    AddRange(out, 0x20, 0x7E);    // ASCII
    AddRange(out, 0xA0, 0xFF);    // Latin-1
    AddRange(out, 0x400, 0x45F);  // Cyrillic
    AddText(out, "ŒœŸҐґ");
    AddText(out, "‐–—‘’‚“”„•…‰‹›€№™←↑→↓★☆♥♪✓✔✕");
    AddText(out, "、。《》「」『』【】！（），：；？～·");
    AddText(out, "简体中文繁體零一二三四五六七八九十百千万第级关卡金币");
    return out;
}

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

bool ParseFace(const std::string& name, const std::string& list, FontBaker::FaceRecipe& face) {
    face.name = name;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t comma = list.find(',', start);
        std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        FontBaker::Source source;
        // FONT[@INDEX][+PX]: PX pixels of emboldening.
        // A '+' that is not followed by a number alone belongs to the file's name.
        if (std::size_t plus = item.rfind('+'); plus != std::string::npos && plus > item.rfind('/') + 1) {
            char* end = nullptr;
            const float px = std::strtof(item.c_str() + plus + 1, &end);
            if (end != item.c_str() + plus + 1 && *end == '\0') {
                source.embolden = px;
                item.resize(plus);
            }
        }
        std::size_t at = item.rfind('@');
        source.path = item.substr(0, at);
        if (at != std::string::npos) source.collectionIndex = std::atoi(item.c_str() + at + 1);
        if (source.path.empty()) return false;
        face.sources.push_back(source);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return !face.sources.empty();
}

int Usage(const char* why) {
    std::fprintf(stderr,
                 "fulcrum-fontbake: %s\nusage: fulcrum-fontbake --out FILE --face NAME FONT[@INDEX][+PX][,FONT...] "
                 "[--text FILE]... [--size PX] [--spread PX] [--width PX]\n",
                 why);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    std::vector<FontBaker::FaceRecipe> faces;
    std::vector<char32_t> characters = FixedCharacters();
    FontBaker::Settings settings;
    std::size_t fixedCount = characters.size(), textCount = 0;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) {
            out = argv[++i];
        } else if (arg == "--face" && i + 2 < argc) {
            FontBaker::FaceRecipe face;
            std::string name = argv[++i];
            if (!ParseFace(name, argv[++i], face)) return Usage("bad --face font list");
            faces.push_back(face);
        } else if (arg == "--text" && hasValue) {
            std::string text;
            // A missing table is not fatal: the fixed scripts still cover the game's own texts.
            if (!ReadFile(argv[++i], text)) {
                Log::Warning(std::string("fontbake: no text file ") + argv[i] + "; baking the fixed set only");
                continue;
            }
            std::size_t before = characters.size();
            AddText(characters, text);
            textCount += characters.size() - before;
        } else if (arg == "--size" && hasValue) {
            settings.baseSize = static_cast<float>(std::atof(argv[++i]));
        } else if (arg == "--spread" && hasValue) {
            settings.spread = std::atoi(argv[++i]);
        } else if (arg == "--width" && hasValue) {
            settings.width = std::atoi(argv[++i]);
        } else {
            return Usage("unknown or incomplete option");
        }
    }
    if (out.empty() || faces.empty()) return Usage("--out and at least one --face are needed");
    if (settings.baseSize < 8 || settings.spread < 1 || settings.width < 64) return Usage("bad size, spread or width");

    auto atlas = FontBaker::Bake(faces, characters, settings);
    if (!atlas || !atlas->Save(out)) return 1;
    std::size_t glyphs = 0;
    for (int f = 0; f < atlas->FaceCount(); ++f) glyphs += atlas->Face(f).glyphs.size();
    Log::Info("fontbake: " + out + ": " + std::to_string(atlas->FaceCount()) + " face(s), " + std::to_string(glyphs) +
              " glyphs (" + std::to_string(fixedCount) + " fixed + " + std::to_string(textCount) +
              " from texts, before merging), " + std::to_string(atlas->Width()) + "x" +
              std::to_string(atlas->Height()) + " at " + std::to_string(static_cast<int>(settings.baseSize)) + " px");
    return 0;
}
