#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "localization/CSVLoader.h"
#include "platform/BuildTree.h"
#include "platform/Log.h"
#include "platform/render/FontBaker.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Utf8.h"

using namespace Platform;
using namespace Platform::Render;

namespace {

const std::string DejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string MicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

std::uint8_t Sample(const FontAtlas& atlas, const GlyphInfo& g, float fx, float fy) {
    int x = g.x + static_cast<int>(fx * g.width), y = g.y + static_cast<int>(fy * g.height);
    return atlas.Pixels()[static_cast<std::size_t>(y * atlas.Width() + x)];
}

}  // namespace

TEST(FontBaker, BakesDistancesWithFallbacksAndSkipsWhatNoFontHas) {
    FontBaker::Settings settings;
    settings.baseSize = 32;
    settings.width = 256;
    LogCapture log;
    auto atlas = FontBaker::Bake({{"Regular", {{DejaVu}, {MicroHei}}}}, {U'I', U' ', U'ж', U'关', 0xE123}, settings);
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->BaseSize(), 32);
    EXPECT_EQ(atlas->Width(), 256);
    EXPECT_EQ(atlas->Height() % 64, 0);
    const FontFace& face = atlas->Face(0);
    EXPECT_GT(face.ascent, 20);
    EXPECT_LT(face.descent, 0);

    const GlyphInfo* stem = atlas->Find(0, U'I');
    ASSERT_NE(stem, nullptr);
    // Inside the stem the distance reads above the outline value, in the padding below it.
    EXPECT_GT(Sample(*atlas, *stem, 0.5f, 0.5f), 136);
    EXPECT_LT(Sample(*atlas, *stem, 0.02f, 0.5f), 100);
    EXPECT_LT(stem->yOffset, -15);  // stands on the baseline, reaching up

    const GlyphInfo* space = atlas->Find(0, U' ');
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->width, 0);
    EXPECT_GT(space->advance, 5);

    const GlyphInfo* chinese = atlas->Find(0, U'关');  // DejaVu has none: drawn from the fallback
    ASSERT_NE(chinese, nullptr);
    EXPECT_NEAR(chinese->advance, 32, 2);  // full-width at the same em size
    EXPECT_NE(atlas->Find(0, U'ж'), nullptr);
    EXPECT_NE(atlas->Find(0, 0xFFFD), nullptr);  // the stand-in is always baked

    EXPECT_EQ(atlas->Find(0, 0xE123), nullptr);
    EXPECT_TRUE(log.Has("no glyph for U+E123"));
}

TEST(FontBaker, FacesShareTheirCommonFallbackPixels) {
    FontBaker::Settings settings;
    settings.baseSize = 24;
    settings.width = 256;
    auto atlas = FontBaker::Bake({{"Regular", {{DejaVu}, {MicroHei}}},
                                  {"Bold", {{"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}, {MicroHei}}}},
                                 {U'A', U'关'}, settings);
    ASSERT_TRUE(atlas);
    const GlyphInfo* regular = atlas->Find(0, U'关');
    const GlyphInfo* bold = atlas->Find(1, U'关');
    ASSERT_TRUE(regular && bold);
    EXPECT_EQ(regular->x, bold->x);
    EXPECT_EQ(regular->y, bold->y);
    EXPECT_NE(atlas->Find(0, U'A')->x + atlas->Find(0, U'A')->y * 1000,
              atlas->Find(1, U'A')->x + atlas->Find(1, U'A')->y * 1000);  // different fonts, different pixels
}

TEST(FontBaker, ReportsUnreadableFontsAndAnOverfullAtlas) {
    LogCapture log;
    EXPECT_FALSE(FontBaker::Bake({{"Regular", {{"/nonexistent/font.ttf"}}}}, {U'A'}, {}));
    EXPECT_TRUE(log.Has("cannot open /nonexistent/font.ttf"));
    EXPECT_FALSE(FontBaker::Bake({{"Regular", {{"/etc/hostname"}}}}, {U'A'}, {}));
    EXPECT_TRUE(log.Has("not a readable TrueType font"));

    FontBaker::Settings tiny;
    tiny.width = 64;
    tiny.maxHeight = 64;
    std::vector<char32_t> many;
    for (char32_t c = U'A'; c <= U'Z'; ++c) many.push_back(c);
    EXPECT_FALSE(FontBaker::Bake({{"Regular", {{DejaVu}}}}, many, tiny));
    EXPECT_TRUE(log.Has("do not fit"));
}

// The build's own atlases: every character of the localisation table must be drawable in every
// face, or a translated label would show stand-ins. The main atlas holds what the texts of
// English, French and German use (the language list names every language in its own script, so
// it has those names' letters too); the Chinese and the Russian columns' other characters are in
// the supplements beside it, and only there.
TEST(BakedAtlas, CoversEveryCharacterOfTheLocalisationTable) {
    const std::string atlasPath = Platform::BuildTree::Find().fontAtlas;
    auto atlas = FontAtlas::Load(atlasPath);
    ASSERT_TRUE(atlas) << "the build bakes " << atlasPath;
    auto supplement = [&](const char* script) {
        std::string path = atlasPath;
        path.replace(path.rfind(".atlas"), 6, std::string(script) + ".atlas");
        return FontAtlas::Load(path);
    };
    auto han = supplement("-han"), cyr = supplement("-cyr");
    ASSERT_TRUE(han) << "the build bakes the Chinese glyphs";
    ASSERT_TRUE(cyr) << "the build bakes the Cyrillic glyphs";
    std::ifstream file(Platform::BuildTree::Find().assets + "/Localization/Localization.csv", std::ios::binary);
    Localization::CSVLoader table;
    table.LoadCSVText(std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()));
    std::string others = "0123456789 %+-";
    for (const char* id : {"en", "fr", "ger"})
        for (const auto& [key, text] : table.GetDictionaryValues(id)) others += text;
    struct Script {
        const char* column;
        const FontAtlas& supplement;
        int fewestOwn;  // characters of the column the main atlas must not hold
        std::string texts;
    };
    Script scripts[] = {{"cn", *han, 100, {}}, {"ru", *cyr, 20, {}}};
    ASSERT_EQ(atlas->FaceCount(), 1) << "one face: bold is drawn from the same distance field";
    for (Script& script : scripts) {
        SCOPED_TRACE(script.column);
        for (const auto& [key, text] : table.GetDictionaryValues(script.column)) script.texts += text;
        ASSERT_GT(script.texts.size(), 100u);
        FontAtlas merged = *atlas;
        ASSERT_TRUE(merged.Merge(script.supplement));
        int missing = 0, missingMerged = 0, own = 0;
        for (char32_t c : Utf8::Decode(others)) missing += c >= 0x20 && !atlas->Find(0, c);
        for (char32_t c : Utf8::Decode(others + script.texts)) missingMerged += c >= 0x20 && !merged.Find(0, c);
        for (char32_t c : Utf8::Decode(script.texts)) own += c >= 0x20 && !atlas->Find(0, c);
        EXPECT_EQ(missing, 0) << "the main atlas draws English, French and German";
        EXPECT_EQ(missingMerged, 0) << "with the supplement, this language too";
        EXPECT_GT(own, script.fewestOwn) << "the language's own characters stay out of the main atlas";
        // Besides the stand-ins every atlas has, the supplement holds only what the main one lacks.
        int shared = 0;
        for (const GlyphInfo& g : script.supplement.Face(0).glyphs) shared += atlas->Find(0, g.codepoint) != nullptr;
        EXPECT_LE(shared, 3);
    }
    EXPECT_GE(atlas->FaceIndex("Regular"), 0);

    // The bitmap as a picture, for people checking the packing and the distance fields.
    Image picture{atlas->Width(), atlas->Height(), {}};
    for (std::uint8_t v : atlas->Pixels()) picture.pixels.insert(picture.pixels.end(), {v, v, v, 255});
    std::filesystem::create_directories(Platform::BuildTree::Find().InBuild("pictures"));
    EXPECT_TRUE(Screenshot::WritePng(Platform::BuildTree::Find().InBuild("pictures") + "/font-atlas.png", picture));
}
