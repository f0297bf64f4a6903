#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/render/TextLayout.h"
#include "render/TestFonts.h"

using namespace Platform;
using namespace Platform::Render;

namespace {

TextStyle Style(float size, bool wrap = false) {
    TextStyle style;
    style.fontSize = size;
    style.wrap = wrap;
    return style;
}

}  // namespace

TEST(TextLayout, MeasuresAdvancesKerningLinesAndScale) {
    FontAtlas atlas = RenderTest::MonospaceAtlas();
    struct Case {
        const char* text;
        float size;
        Vec2 expected;
    };
    const Case cases[] = {
        {"AB", 10, {20, 10}},
        {"AB", 20, {40, 20}},
        {"AV", 10, {18, 10}},       // kerned pair
        {"AB\nC", 10, {20, 20}},    // second line adds one line height
        {"AB   ", 10, {20, 10}},    // trailing spaces do not widen the line
        {"A\n\nB", 10, {10, 30}},   // an empty line still takes its height
        {"", 10, {0, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Vec2 size = TextLayout::Measure(atlas, c.text, Style(c.size));
        EXPECT_FLOAT_EQ(size.x, c.expected.x);
        EXPECT_FLOAT_EQ(size.y, c.expected.y);
    }
}

TEST(TextLayout, WrapsAtSpacesBetweenChineseCharactersAndInsideOverlongWords) {
    FontAtlas atlas = RenderTest::MonospaceAtlas();
    struct Case {
        const char* text;
        float maxWidth;
        int lines;
        float width;
    };
    const Case cases[] = {
        {"AAA BBB CCC", 75, 2, 70},     // "AAA BBB" / "CCC"
        {"AAA BBB CCC", 35, 3, 30},
        {"AAAAAAAAAA", 45, 3, 40},      // no space: broken by characters, 4 + 4 + 2
        {"关关关关关", 25, 3, 20},
        {"关关，关", 25, 3, 20},         // "关" / "关，" / "关": a comma never starts a line
        {"AB CD", 1000, 1, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Vec2 size = TextLayout::Measure(atlas, c.text, Style(10, true), c.maxWidth);
        EXPECT_FLOAT_EQ(size.y, 10.0f * static_cast<float>(c.lines));
        EXPECT_FLOAT_EQ(size.x, c.width);
    }
    // The comma case, glyph by glyph: the comma (atlas x 56) sits on the second line.
    TextBlock block = TextLayout::Layout(atlas, "关关，关", {0, 0, 25, 100}, Style(10, true));
    ASSERT_EQ(block.glyphs.size(), 4u);
    EXPECT_FLOAT_EQ(block.glyphs[2].u0, 56.0f / 64);
    EXPECT_FLOAT_EQ(block.glyphs[2].rect.y, block.glyphs[1].rect.y);
    EXPECT_GT(block.glyphs[1].rect.y, block.glyphs[0].rect.y);
}

// A Chinese text never ends on a line of one or two characters: the line before lends it some.
TEST(TextLayout, AChineseLastLineKeepsAtLeastThreeCharacters) {
    FontAtlas atlas = RenderTest::MonospaceAtlas();
    struct Case {
        const char* text;
        float maxWidth;
        int lines;
        float width;
    };
    const Case cases[] = {
        {"关关关关关关", 55, 2, 30},      // 5 + 1 would leave one alone: 3 + 3
        {"关关关关关关关", 55, 2, 40},    // 5 + 2: 4 + 3
        {"关关关关关关关关", 55, 2, 50},  // 5 + 3 stays
        {"关关关关关关关，", 55, 2, 40},  // 5 + "关关，": 4 + "关关关，"
        {"AAAAAAA", 55, 2, 50},          // not Chinese: 5 + 2 stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Vec2 size = TextLayout::Measure(atlas, c.text, Style(10, true), c.maxWidth);
        EXPECT_FLOAT_EQ(size.y, 10.0f * static_cast<float>(c.lines));
        EXPECT_FLOAT_EQ(size.x, c.width);
    }
}

// A wrapped text never leaves one word alone on its last line: the line before gives it its own
// last word, when the two fit and that line keeps a word of its own.
TEST(TextLayout, TheLastLineNeverHoldsOneWordAlone) {
    FontAtlas atlas = RenderTest::MonospaceAtlas();
    struct Case {
        const char* text;
        float maxWidth;
        int lines;
        float width;
    };
    const Case cases[] = {
        {"AA BB CC D", 85, 2, 50},       // "AA BB CC" / "D" becomes "AA BB" / "CC D"
        {"AAA BBB CCC", 75, 2, 70},      // "AAA" / "BBB CCC"
        {"AAAAAAA BB", 75, 2, 70},       // the line before is one word: it stays "AAAAAAA" / "BB"
        {"AA BBBBBBB", 75, 2, 70},       // "AA" / "BBBBBBB": the line before has nothing to lend
        {"AA BB CC DD", 85, 2, 50},      // "AA BB CC" / "DD" becomes "AA BB" / "CC DD"
        {"AA BB CC DD EE", 85, 2, 80},   // the last line holds two words already
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Vec2 size = TextLayout::Measure(atlas, c.text, Style(10, true), c.maxWidth);
        EXPECT_FLOAT_EQ(size.y, 10.0f * static_cast<float>(c.lines));
        EXPECT_FLOAT_EQ(size.x, c.width);
    }
}

// A pulsing text breaks its lines as at its largest size, so it keeps them as it grows.
TEST(TextLayout, LinesBreakAsAtTheWrapSizeWhileTheTextIsSmaller) {
    FontAtlas atlas = RenderTest::MonospaceAtlas();
    TextStyle small = Style(7, true);
    EXPECT_FLOAT_EQ(TextLayout::Measure(atlas, "AAA BBB", small, 50).y, 7.0f) << "one line at 7 px";
    small.wrapFontSize = 10;
    EXPECT_FLOAT_EQ(TextLayout::Measure(atlas, "AAA BBB", small, 50).y, 14.0f) << "two lines, as at 10 px";
    TextStyle full = Style(10, true);
    full.wrapFontSize = 10;
    EXPECT_FLOAT_EQ(TextLayout::Measure(atlas, "AAA BBB", full, 50).y, 20.0f);
    small.wrapFontSize = 5;  // smaller than the font: the font's own size decides
    EXPECT_FLOAT_EQ(TextLayout::Measure(atlas, "AAA BBB", small, 50).y, 7.0f);
}

TEST(TextLayout, AlignsInsideTheRectangle) {
    FontAtlas atlas = RenderTest::MonospaceAtlas();
    const Rect rect{100, 50, 60, 30};
    struct Case {
        TextAlign align;
        TextVerticalAlign vertical;
        float glyphX, glyphY;  // first glyph's quad corner: pen + (1, -8) from the baseline
    };
    const Case cases[] = {
        {TextAlign::Left, TextVerticalAlign::Top, 101, 50},
        {TextAlign::Center, TextVerticalAlign::Middle, 121, 60},
        {TextAlign::Right, TextVerticalAlign::Bottom, 141, 70},
    };
    for (const Case& c : cases) {
        TextStyle style = Style(10);
        style.align = c.align;
        style.verticalAlign = c.vertical;
        TextBlock block = TextLayout::Layout(atlas, "AB", rect, style);
        ASSERT_EQ(block.glyphs.size(), 2u);
        EXPECT_FLOAT_EQ(block.glyphs[0].rect.x, c.glyphX);
        EXPECT_FLOAT_EQ(block.glyphs[0].rect.y, c.glyphY);
        EXPECT_FLOAT_EQ(block.glyphs[1].rect.x, c.glyphX + 10);
        EXPECT_FLOAT_EQ(block.glyphs[0].rect.width, 8);
        EXPECT_FLOAT_EQ(block.glyphs[0].u1, 8.0f / 64);  // 'A' sits at x 0, 8 wide
    }
    // Lines of different widths centre one by one.
    TextStyle centred = Style(10);
    centred.align = TextAlign::Center;
    TextBlock two = TextLayout::Layout(atlas, "ABCD\nAB", {0, 0, 100, 100}, centred);
    ASSERT_EQ(two.glyphs.size(), 6u);
    EXPECT_FLOAT_EQ(two.glyphs[0].rect.x, 31);
    EXPECT_FLOAT_EQ(two.glyphs[4].rect.x, 41);
}

TEST(TextLayout, ShrinksToFitAndSaysWhenEvenTheSmallestSizeOverflows) {
    FontAtlas atlas = RenderTest::MonospaceAtlas();
    TextStyle style = Style(10);
    style.shrinkToFit = true;
    style.minFontSize = 2;
    TextBlock block = TextLayout::Layout(atlas, "AAAAAAAAAA", {0, 0, 50, 100}, style);
    EXPECT_NEAR(block.fontSize, 5.0f, 0.1f);
    EXPECT_LE(block.size.x, 50.5f);
    EXPECT_TRUE(block.fits);
    for (const PlacedGlyph& g : block.glyphs) EXPECT_LE(g.rect.x + g.rect.width, 50.5f);

    // Text that already fits keeps its size.
    EXPECT_EQ(TextLayout::Layout(atlas, "AB", {0, 0, 50, 100}, style).fontSize, 10);

    // Wrapped text shrinks until its lines fit the height: 4 words of 3 at width 35 need 4 lines
    // (40 high) at size 10; two lines fit from size 5 down.
    style.wrap = true;
    TextBlock wrapped = TextLayout::Layout(atlas, "AAA AAA AAA AAA", {0, 0, 35, 20}, style);
    EXPECT_TRUE(wrapped.fits);
    EXPECT_LE(wrapped.size.y, 20.5f);
    EXPECT_GE(wrapped.fontSize, 4.5f);
    EXPECT_LT(wrapped.fontSize, 10.0f);

    style.minFontSize = 8;
    TextBlock overflow = TextLayout::Layout(atlas, "AAAAAAAAAA AAAAAAAAAA", {0, 0, 20, 5}, style);
    EXPECT_FALSE(overflow.fits);
    EXPECT_EQ(overflow.fontSize, 8);
}

TEST(TextLayout, UnknownCharactersDrawTheStandInOnce) {
    FontAtlas atlas = RenderTest::MonospaceAtlas();
    LogCapture log;
    TextBlock block = TextLayout::Layout(atlas, "A\xE2\x98\x83\xE2\x98\x83", {0, 0, 100, 20}, Style(10));
    ASSERT_EQ(block.glyphs.size(), 3u);
    EXPECT_FLOAT_EQ(block.glyphs[1].u0, 40.0f / 64);  // '?' lives at x 40
    EXPECT_EQ(log.CountContaining("no glyph for U+2603"), 1);
}
