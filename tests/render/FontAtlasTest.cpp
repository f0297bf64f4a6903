#include <gtest/gtest.h>

#include <cstring>

#include "platform/Log.h"
#include "render/TestFonts.h"

using namespace Platform;
using namespace Platform::Render;

TEST(FontAtlas, SurvivesARoundTripThroughBytes) {
    FontAtlas original = RenderTest::MonospaceAtlas();
    std::optional<FontAtlas> copy = FontAtlas::Deserialize(original.Serialize());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Width(), 64);
    EXPECT_EQ(copy->Height(), 32);
    EXPECT_EQ(copy->BaseSize(), 10);
    EXPECT_EQ(copy->Spread(), 2);
    EXPECT_EQ(copy->Pixels(), original.Pixels());
    ASSERT_EQ(copy->FaceCount(), 1);
    EXPECT_EQ(copy->FaceIndex("Mono"), 0);
    EXPECT_EQ(copy->FaceIndex("Bold"), -1);
    const GlyphInfo* g = copy->Find(0, U'关');
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->x, 48);
    EXPECT_EQ(g->advance, 10);
    EXPECT_EQ(copy->Kerning(0, U'A', U'V'), -2);
    EXPECT_EQ(copy->Kerning(0, U'V', U'A'), 0);
}

// The bitmap travels as differences from a guess made of its neighbours (clamped to 0..255):
// every value, the clamp at both ends and the first row and column must come back exactly.
TEST(FontAtlas, KeepsEveryPixelThroughTheStoredDifferences) {
    struct Case {
        const char* name;
        int width, height;
    };
    const Case cases[] = {{"wide", 37, 11}, {"one column", 1, 9}, {"one row", 23, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(c.width * c.height));
        std::uint32_t seed = 12345;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            seed = seed * 1103515245u + 12345u;
            // Stretches of 0 and 255 beside arbitrary values: the guess saturates both ways.
            const std::uint32_t pick = (seed >> 16) % 4;
            pixels[i] = pick == 0 ? 0 : pick == 1 ? 255 : static_cast<std::uint8_t>(seed >> 24);
        }
        FontAtlas atlas(c.width, c.height, 10, 2, pixels);
        FontFace face;
        face.name = "Regular";
        face.glyphs.push_back({U'?', 0, 0, 1, 1, 0, 0, 1});
        atlas.AddFace(face);
        std::optional<FontAtlas> copy = FontAtlas::Deserialize(atlas.Serialize());
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->Pixels(), pixels);
    }
}

TEST(FontAtlas, RefusesEveryTruncationOfAValidFile) {
    std::vector<std::uint8_t> bytes = RenderTest::MonospaceAtlas().Serialize();
    LogCapture log;
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_FALSE(FontAtlas::Deserialize(std::span(bytes.data(), length)));
    }
    EXPECT_EQ(log.CountLevel(Log::Level::Error), static_cast<int>(bytes.size()));
}

TEST(FontAtlas, RefusesDamagedHeaders) {
    std::vector<std::uint8_t> valid = RenderTest::MonospaceAtlas().Serialize();
    auto withU32 = [&](std::size_t offset, std::uint32_t value) {
        std::vector<std::uint8_t> bytes = valid;
        for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
        return bytes;
    };
    // Layout: magic 0, version 4, width 8, height 12, base 16, spread 20, faces 24, name length 28,
    // name 32..35, metrics 36..47, glyph count 48, kerning count 52, glyphs from 56, 24 bytes each,
    // sorted: ' ' then '?' (x at 84).
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    std::vector<std::uint8_t> badGlyph = valid;
    badGlyph[84] = 60;  // x = 60 with width 8 runs off a 64-wide bitmap
    const Case cases[] = {
        {"magic", withU32(0, 0x41544C46), "not an atlas"},
        {"version", withU32(4, 99), "version 99"},
        {"zero width", withU32(8, 0), "bitmap size"},
        {"giant height", withU32(12, 100000), "bitmap size"},
        {"no faces", withU32(24, 0), "face count"},
        {"glyph count beyond the data", withU32(48, 1000000), "damaged face"},
        {"glyph outside the bitmap", badGlyph, "damaged face"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_FALSE(FontAtlas::Deserialize(c.bytes));
        EXPECT_TRUE(log.Has(c.reason)) << (log.Lines().empty() ? "" : log.Lines().back().text);
    }
}

TEST(FontAtlas, MissingGlyphsFallBackWithOneWarningEach) {
    FontAtlas atlas = RenderTest::MonospaceAtlas();
    LogCapture log;
    const GlyphInfo* a = atlas.FindOrFallback(0, U'☃');
    const GlyphInfo* b = atlas.FindOrFallback(0, U'☃');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->codepoint, static_cast<std::uint32_t>('?'));
    EXPECT_EQ(a, b);
    EXPECT_EQ(log.CountContaining("U+2603"), 1);
    EXPECT_EQ(atlas.Find(3, U'A'), nullptr);  // no such face
}

TEST(FontAtlas, LoadReportsAMissingFile) {
    LogCapture log;
    EXPECT_FALSE(FontAtlas::Load("/nonexistent/fonts.atlas"));
    EXPECT_TRUE(log.Has("cannot open /nonexistent/fonts.atlas"));
}

// A supplement's bitmap goes below the atlas: its new glyphs move down with it and keep their
// pixels, glyphs the atlas has win, faces it lacks are left out, and a mismatch is refused whole.
TEST(FontAtlas, MergesASupplementBelowItsBitmap) {
    FontAtlas atlas = RenderTest::MonospaceAtlas();
    FontAtlas supplement(64, 16, 10, 2, std::vector<std::uint8_t>(64 * 16, 200));
    FontFace face;
    face.name = "Mono";
    face.glyphs.push_back({U'好', 3, 2, 8, 10, 1, -8, 10});
    face.glyphs.push_back({U'A', 20, 0, 8, 10, 0, 0, 99});  // the atlas's own A stays
    FontFace other = face;
    other.name = "Other";
    supplement.AddFace(face);
    supplement.AddFace(other);
    (void)atlas.FindOrFallback(0, U'好');  // reported missing before the merge

    ASSERT_TRUE(atlas.Merge(supplement));
    EXPECT_EQ(atlas.Height(), 48);
    ASSERT_EQ(atlas.FaceCount(), 1);
    const GlyphInfo* added = atlas.Find(0, U'好');
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->y, 32 + 2);
    EXPECT_EQ(atlas.Pixels()[std::size_t{added->y} * 64 + added->x], 200);
    EXPECT_EQ(atlas.Pixels()[0], 7);
    EXPECT_EQ(atlas.Find(0, U'A')->advance, 10);
    EXPECT_EQ(atlas.Find(0, U'关')->codepoint, static_cast<std::uint32_t>(U'关'));  // still sorted and found
    EXPECT_EQ(atlas.Kerning(0, U'A', U'V'), -2);

    LogCapture log;
    FontAtlas wider(128, 16, 10, 2, std::vector<std::uint8_t>(128 * 16, 0));
    wider.AddFace(face);
    EXPECT_FALSE(atlas.Merge(wider));
    EXPECT_EQ(atlas.Height(), 48);
    EXPECT_TRUE(log.Has("cannot be merged"));
    // What survives a round trip is the merged atlas.
    auto copy = FontAtlas::Deserialize(atlas.Serialize());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->Find(0, U'好'), nullptr);
}
