// Bakes the game's font atlas at build time, as signed distances, from the system's TrueType
// fonts: printable ASCII (numbers, and the stand-in '?'), the symbols the game's code draws,
// and every character of the texts: the whole of each --text file, and each column of the
// --table localisation table. With --apart, the characters only one column needs (the Chinese
// ones, the Cyrillic ones) go to an atlas of their own, which a page fetches only for a player
// who reads that language.
//
//   fulcrum-fontbake --out FILE --face NAME FONT[@INDEX][+PX][,FONT...] [--face ...]
//                    [--text FILE]... [--table CSV [--apart ID FILE]...]
//                    [--size PX] [--spread PX] [--width PX]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/common/ProgramInfo.h"
#include "localization/CSVLoader.h"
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

// Characters the game shows that no table text holds: numbers and printable ASCII, and the
// symbols its code draws (the settings list's arrow, the rating stars).
std::vector<char32_t> FixedCharacters() {
    std::vector<char32_t> out;
    AddRange(out, 0x20, 0x7E);
    AddText(out, "\u2193\u2605\u2606");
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

// A column of the table whose own characters are baked into an atlas of their own.
struct Apart {
    std::string column, out;
    std::vector<char32_t> characters;
};

// Every language column of the table but those set apart goes to `main`; the characters of a
// column set apart go to its own atlas, less those `main` has anyway.
bool AddTable(const std::string& path, std::vector<char32_t>& main, std::vector<Apart>& apart) {
    std::string text;
    if (!ReadFile(path, text)) return false;
    Localization::CSVLoader table;
    table.LoadCSVText(std::move(text));
    const std::vector<std::string_view> lines = table.SplitLines();
    if (lines.empty()) return false;
    std::vector<std::string> columns = table.SplitHeader(lines.front());
    std::vector<std::vector<char32_t>> own(apart.size());
    for (std::size_t c = 1; c < columns.size(); ++c) {
        const std::string id = table.TrimField(columns[c]);
        std::vector<char32_t>* into = &main;
        for (std::size_t a = 0; a < apart.size(); ++a)
            if (apart[a].column == id) into = &own[a];
        for (const auto& [key, value] : table.GetDictionaryValues(id)) AddText(*into, value);
    }
    const std::set<char32_t> inMain(main.begin(), main.end());
    for (std::size_t a = 0; a < apart.size(); ++a)
        for (char32_t c : own[a])
            if (!inMain.count(c)) apart[a].characters.push_back(c);
    return true;
}

std::size_t Distinct(const std::vector<char32_t>& characters) {
    return std::set<char32_t>(characters.begin(), characters.end()).size();
}

int Usage(const char* why) {
    std::fprintf(stderr,
                 "fulcrum-fontbake: %s\nusage: fulcrum-fontbake --out FILE --face NAME FONT[@INDEX][+PX][,FONT...] "
                 "[--text FILE]... [--table CSV [--apart ID FILE]...] [--size PX] [--spread PX] [--width PX]\n",
                 why);
    return 2;
}

}  // namespace

bool BakeOne(const std::string& out, const std::vector<FontBaker::FaceRecipe>& faces,
             const std::vector<char32_t>& characters, const FontBaker::Settings& settings) {
    auto atlas = FontBaker::Bake(faces, characters, settings);
    if (!atlas || !atlas->Save(out)) return false;
    std::size_t glyphs = 0;
    for (int f = 0; f < atlas->FaceCount(); ++f) glyphs += atlas->Face(f).glyphs.size();
    Log::Info("fontbake: " + out + ": " + std::to_string(atlas->FaceCount()) + " face(s), " + std::to_string(glyphs) +
              " glyphs (" + std::to_string(Distinct(characters)) + " characters), " + std::to_string(atlas->Width()) +
              "x" + std::to_string(atlas->Height()) + " at " + std::to_string(static_cast<int>(settings.baseSize)) +
              " px");
    return true;
}

int main(int argc, char** argv) {
    if (App::AnswerHelpOrVersion(argc, argv, "fulcrum-fontbake",
                                 "fulcrum-fontbake: bakes the game's font atlas, as signed distances, from TrueType\n"
                                 "fonts: printable ASCII, the game's symbols and every character of the texts.\n\n"
                                 "usage: fulcrum-fontbake --out FILE --face NAME FONT[@INDEX][+PX][,FONT...] [--face ...]\n"
                                 "                        [--text FILE]... [--table CSV [--apart ID FILE]...]\n"
                                 "                        [--size PX] [--spread PX] [--width PX]\n\n"
                                 "  --face NAME FONTS  a face of the atlas from a list of fonts, each taking the\n"
                                 "                     characters the ones before it lack (@INDEX: the face in a\n"
                                 "                     collection, +PX: outlines grown by PX)\n"
                                 "  --text FILE        every character of FILE\n"
                                 "  --table CSV        every column of a localisation table\n"
                                 "  --apart ID FILE    the characters only the table's column ID needs go to FILE\n"
                                 "  --size PX          the em size in atlas pixels\n"
                                 "  --spread PX        the distance field's reach\n"
                                 "  --width PX         the atlas's width\n"))
        return 0;
    std::string out;
    std::vector<std::string> tables;
    std::vector<Apart> apart;
    std::vector<FontBaker::FaceRecipe> faces;
    std::vector<char32_t> characters = FixedCharacters();
    FontBaker::Settings settings;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) {
            out = argv[++i];
        } else if (arg == "--apart" && i + 2 < argc) {
            Apart part;
            part.column = argv[++i];
            part.out = argv[++i];
            apart.push_back(part);
        } else if (arg == "--face" && i + 2 < argc) {
            FontBaker::FaceRecipe face;
            std::string name = argv[++i];
            if (!ParseFace(name, argv[++i], face)) return Usage("bad --face font list");
            faces.push_back(face);
        } else if (arg == "--text" && hasValue) {
            std::string text;
            // A missing text is not fatal: the fixed set still covers numbers.
            if (!ReadFile(argv[++i], text)) {
                Log::Warning(std::string("fontbake: no text file ") + argv[i] + "; baking without it");
                continue;
            }
            AddText(characters, text);
        } else if (arg == "--table" && hasValue) {
            tables.push_back(argv[++i]);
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
    if (!apart.empty() && tables.empty()) return Usage("--apart needs a --table");
    if (settings.baseSize < 8 || settings.spread < 1 || settings.width < 64) return Usage("bad size, spread or width");
    // The game's texts are the point of the atlas: a table that cannot be read fails the build.
    for (const std::string& table : tables)
        if (!AddTable(table, characters, apart)) {
            Log::Error("fontbake: cannot read the text table " + table);
            return 1;
        }
    if (!BakeOne(out, faces, characters, settings)) return 1;
    for (const Apart& part : apart)
        if (!BakeOne(part.out, faces, part.characters, settings)) return 1;
    return 0;
}
