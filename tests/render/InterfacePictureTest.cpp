/*
 * Draws text, rectangles and images through the renderer, then judges the result by reading pixels
 * back. Each test passes a drawing lambda to the fixture's Frame, which hands it a Renderer and
 * returns the finished Image, and the checks run on that image afterwards. Values known only while
 * drawing, such as a text block's final size, leave the lambda through captured variables. The
 * text tests share one ink colour and a pixel classifier. The pictures also end up as PNG files
 * under the build's pictures directory, named after Frame's first argument.
 */
#include <string>
#include <vector>

#include <fstream>

#include "platform/BuildTree.h"
#include "platform/Log.h"
#include "render/PictureFixture.h"

using namespace Platform;
using namespace Platform::Render;
using RenderTest::RenderPicture;

namespace {

const Color Backdrop = Color::Rgb(0x203040);
const Color Panel = Color::Rgb(0xFFF4E0);
const Color Ink = Color::Rgb(0x1B2A6B);

struct Label {
    std::string text;
    Rect rect;
    float size;
    const char* face;
};

// The order matters: the label test reads its results by index, 3 being the German line and 4 the
// Russian one. The rectangles must not overlap and must leave gaps, since those gaps are searched
// for stray ink.
const std::vector<Label>& Labels() {
    static const std::vector<Label> labels = {
        {"Level 12", {40, 40, 460, 40}, 28, "Regular"},
        {"Уровень 12", {40, 100, 460, 70}, 56, "Bold"},
        {"关卡 12", {40, 190, 460, 140}, 120, "Regular"},
        {"Gerade ist kein Video verfügbar.", {40, 350, 460, 30}, 20, "Regular"},
        {"Сейчас нет доступного видео. Попробуйте позже.", {40, 390, 460, 30}, 20, "Regular"},
        {"暂时没有可观看的视频，请稍后再试。", {40, 430, 460, 30}, 20, "Regular"},
    };
    return labels;
}

// Ink is (27, 42, 107), so its blue leads its red by 80, while the cream panel has less blue than
// red and fails. An even mix of the two, about (141, 143, 166), still meets the blue and red
// conditions, so half-covered edge pixels can count as ink.
bool IsInk(Rgba8 p) { return RenderTest::ColourDistance(p, Ink) < 200 && p.b > p.r + 20 && p.r < 160; }

}  // namespace

TEST_F(RenderPicture, LabelsDrawInkInsideTheirRectanglesOnly) {
    std::vector<TextBlock> blocks;
    Image image = Frame("text", [&](Renderer& r) {
        r.DrawRect({{0, 0, float(Width), float(Height)}, Backdrop});
        r.DrawRect({{20, 20, 500, 620}, Panel, 24, 3, Color::Rgb(0x7A5C3A)});
        for (const Label& label : Labels()) {
            TextStyle style;
            style.fontSize = label.size;
            style.face = r.FontFace(label.face);
            style.align = TextAlign::Center;
            style.verticalAlign = TextVerticalAlign::Middle;
            style.shrinkToFit = true;  // the Russian line is too long for its box at 20
            // One block is stored per label in table order, and the paragraph's is added last,
            // which is why it is read with back().
            blocks.push_back(r.DrawText({label.text, label.rect, style, Ink}));
        }
        // A long paragraph that must wrap and shrink into its box.
        TextStyle paragraph;
        paragraph.fontSize = 40;
        paragraph.wrap = true;
        paragraph.shrinkToFit = true;
        paragraph.minFontSize = 12;
        blocks.push_back(r.DrawText({"Fulcrum est un casse-tête d’équilibre. Placez les boules sur les tiges pour que la "
                                     "planche reste à l’horizontale : une boule lourde près du centre équilibre une "
                                     "boule légère placée loin.",
                                     {40, 480, 460, 140}, paragraph, Ink}));
    });
    // Shrinking must touch only text that needs it: the Russian line goes below 20, while the
    // German one, with the same size and box, stays at exactly 20.
    EXPECT_LT(blocks[4].fontSize, 20);
    EXPECT_EQ(blocks[3].fontSize, 20);
    EXPECT_LT(blocks.back().fontSize, 40);
    EXPECT_TRUE(blocks.back().fits);
    EXPECT_GT(blocks.back().lineCount, 2);

    // Each label: plenty of ink inside its rectangle, none in the gaps between rectangles.
    std::vector<Rect> rects;
    for (const Label& label : Labels()) rects.push_back(label.rect);
    rects.push_back({40, 480, 460, 140});
    for (const Rect& rect : rects) {
        int ink = 0;
        for (int y = int(rect.y); y < int(rect.y + rect.height); ++y)
            for (int x = int(rect.x); x < int(rect.x + rect.width); ++x) ink += IsInk(image.At(x, y));
        EXPECT_GT(ink, 150) << "in the label at y " << rect.y;
    }
    // The search stays 10 pixels inside the panel, clear of its 3-pixel border and rounded
    // corners. The backdrop (32, 48, 64) is itself bluish enough to meet the blue and red
    // conditions of IsInk, so a wider search could count it as stray ink.
    int stray = 0;
    for (int y = 30; y < 630; ++y)
        for (int x = 30; x < 510; ++x) {
            bool inside = false;
            for (const Rect& rect : rects) inside = inside || rect.Contains({float(x), float(y)});
            if (!inside) stray += IsInk(image.At(x, y));
        }
    EXPECT_EQ(stray, 0);
}

TEST_F(RenderPicture, LargeTextHasCrispEdges) {
    // Thin antialiased edges: across a 120-pixel Chinese label, the pixels that are neither
    // ink nor paper stay a small share of those that are ink.
    Image image = Frame("text-edges", [&](Renderer& r) {
        r.DrawRect({{0, 0, float(Width), float(Height)}, Panel});
        TextStyle style;
        style.fontSize = 120;
        style.align = TextAlign::Center;
        r.DrawText({"关卡 Ж", {0, 100, float(Width), 160}, style, Ink});
    });
    int ink = 0, edge = 0;
    for (int y = 100; y < 260; ++y)
        for (int x = 0; x < Width; ++x) {
            int d = RenderTest::ColourDistance(image.At(x, y), Ink);
            int p = RenderTest::ColourDistance(image.At(x, y), Panel);
            // Whatever is near neither colour counts as edge, so a blurred outline raises that
            // number.
            if (d < 30) ++ink;
            else if (p >= 30) ++edge;
        }
    // The minimum keeps the ratio below meaningful: a nearly empty picture would have few edge
    // pixels too.
    EXPECT_GT(ink, 3000);
    EXPECT_LT(edge, ink / 3);
}

TEST_F(RenderPicture, RoundedRectanglesBordersAlphaAndImages) {
    const Color fill = Color::Rgb(0x2E86DE), border = Color::Rgb(0xFFFFFF);
    std::vector<std::uint8_t> checker;
    // Gives four RGBA texels, red where column and row parity agree: i = 0 and 3 are opaque red, 1
    // and 2 opaque black.
    for (int i = 0; i < 4; ++i)
        for (std::uint8_t v : {std::uint8_t(255 * (i % 2 == (i / 2) % 2)), std::uint8_t(0), std::uint8_t(0), std::uint8_t(255)})
            checker.push_back(v);
    TextureId texture = renderer->AddTexture(2, 2, checker.data(), false);
    Image image = Frame("interface", [&](Renderer& r) {
        r.DrawRect({{0, 0, float(Width), float(Height)}, Color{0, 0, 0}});
        r.DrawRect({{100, 100, 300, 120}, fill, 40, 6, border});
        r.DrawRect({{100, 300, 300, 100}, Color{1, 1, 1, 0.5f}, 0});  // a canvas group at half alpha
        r.DrawImage({{100, 450, 200, 200}, texture, {0, 0, 1, 1}, Color{1, 1, 1}});
        r.DrawImage({{320, 450, 100, 100}, 0, {0, 0, 1, 1}, Color{0, 1, 0, 1}});  // plain tinted quad
    });
    EXPECT_LE(RenderTest::ColourDistance(image.At(250, 160), fill), 3);       // middle
    EXPECT_LE(RenderTest::ColourDistance(image.At(250, 102), border), 3);     // top border
    // The corner circle is centred on (140, 140) with radius 40. This point lies 36 away on both
    // axes, about 51 in all, so it is outside the shape though inside its bounding box.
    EXPECT_LE(RenderTest::ColourDistance(image.At(104, 104), Color{0, 0, 0}), 3);  // cut off by the round corner
    EXPECT_LE(RenderTest::ColourDistance(image.At(99, 160), Color{0, 0, 0}), 3);   // outside
    Rgba8 half = image.At(250, 350);
    // White at half alpha over black gives 127.5, hence 128 with a little room for rounding.
    EXPECT_NEAR(half.r, 128, 2);
    // Each texel covers 100 by 100 pixels, so both samples sit at the middle of their cell in the
    // top row, where filtering between texels has the least effect.
    Rgba8 texelA = image.At(150, 500), texelB = image.At(250, 500);
    EXPECT_TRUE((texelA.r > 200) != (texelB.r > 200));  // neighbouring checker cells differ
    EXPECT_GT(image.At(370, 500).g, 250);
    EXPECT_EQ(RenderTest::NotOpaquePixels(Width, Height), 0) << "the screen stays opaque under blending";
}

TEST_F(RenderPicture, AClipCutsOnlyTheDrawsGivenWhileItIsSet) {
    Image image = Frame("clip", [&](Renderer& r) {
        r.DrawRect({{0, 0, float(Width), float(Height)}, Color{0, 0, 0}});
        r.SetClip(Rect{100, 700, 100, 100});
        r.DrawRect({{0, 600, float(Width), 300}, Color{1, 0, 0}});
        TextStyle style;
        style.fontSize = 80;
        r.DrawText({"WWWWWW", {0, 700, float(Width), 100}, style, Color{0, 1, 0}});
        r.SetClip(std::nullopt);
        // This lies wholly outside the earlier clip, so it can show only if the clip was really
        // removed.
        r.DrawRect({{300, 850, 100, 50}, Color{0, 0, 1}});
    });
    // Red and green are added because the pixel may show the rectangle, a letter or a blend of
    // both; the sum stays near 255 in each case.
    EXPECT_GT(image.At(150, 750).r + image.At(150, 750).g, 250);  // inside the clip: drawn
    // The points lie left, right, above and below the clip, plus one further off. All are within
    // the red rectangle's full extent, so without the clip they would be red.
    for (auto [x, y] : {std::pair{50, 750}, {250, 750}, {150, 690}, {150, 810}, {350, 650}}) {
        Rgba8 p = image.At(x, y);
        EXPECT_LT(p.r + p.g, 5) << x << "," << y;  // outside it: cut away
    }
    EXPECT_GT(image.At(350, 875).b, 250);  // drawn after the clip was cleared
}

TEST_F(RenderPicture, ScreenshotsRoundTripThroughPng) {
    Image image = Frame("roundtrip", [](Renderer& r) {
        r.DrawRect({{0, 0, float(Width), float(Height / 2)}, Color{1, 0, 0}});
        r.DrawRect({{0, float(Height / 2), float(Width), float(Height / 2)}, Color{0, 0, 1}});
    });
    // Top rows first: red above, blue below.
    EXPECT_GT(image.At(5, 5).r, 250);
    EXPECT_GT(image.At(5, Height - 5).b, 250);
    std::string path = Platform::BuildTree::Find().InBuild("pictures") + "/roundtrip.png";
    ASSERT_TRUE(std::filesystem::exists(path));
    std::ifstream file(path, std::ios::binary);
    char signature[8];
    file.read(signature, 8);
    // A PNG file starts with a non-ASCII byte followed by the letters PNG, so the comparison skips
    // the first byte.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    Platform::LogCapture log;
    EXPECT_FALSE(Screenshot::WritePng("/nonexistent/dir/x.png", image));
    EXPECT_TRUE(log.Has("cannot write /nonexistent/dir/x.png"));
}

// Bold from the one face: the same words drawn thicker (more ink) and wider, as a bold face's
// would be, and still inside their rectangle.
TEST_F(RenderPicture, BoldTextIsThickerAndWiderThanRegular) {
    const Renderer::BoldLook bold = renderer->Bold();
    struct Drawn {
        int ink = 0;
        float width = 0;
    };
    // Both runs use the same words, size and box; only face, tracking and weight differ, so the
    // ratios below measure the bold look alone.
    auto draw = [&](bool isBold, const char* name) {
        Drawn out;
        Image image = Frame(name, [&](Renderer& r) {
            r.DrawRect({{0, 0, float(Width), float(Height)}, Color{1, 1, 1, 1}});
            TextDraw text{"Level 12 Skip", {20, 100, 500, 120}, {}, Ink};
            text.style.fontSize = 56;
            text.style.face = isBold ? bold.face : r.FontFace("Regular");
            text.style.tracking = isBold ? bold.tracking : 0;
            text.weight = isBold ? bold.weight : 0;
            // The width is the one the layout reports, while the ink is counted from pixels, so
            // spacing and thickness are checked independently.
            out.width = r.DrawText(text).size.x;
        });
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) out.ink += RenderTest::Brightness(image.At(x, y)) < 128 ? 1 : 0;
        return out;
    };
    const Drawn regular = draw(false, "text-regular"), thick = draw(true, "text-bold");
    EXPECT_GT(thick.ink, regular.ink * 1.2) << "regular " << regular.ink << ", bold " << thick.ink;
    EXPECT_GT(thick.width, regular.width * 1.03);
    EXPECT_LT(thick.width, 500.0f);
}
