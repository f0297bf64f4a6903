/*
 * Checks how anchors, pivot, position, size and scale turn into a rectangle in screen pixels, with
 * y growing downwards. A table of anchor cases runs through one parameterised test, first on the
 * canvas and then inside a half-width parent; single tests then cover offsets, scale, a smaller
 * screen and the safe area. The expected numbers follow one rule: the size is the anchors' span of
 * the parent plus sizeDelta, and the pivot sits at its own share of that span, moved by
 * anchoredPosition.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "platform/Log.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UiLayout.h"
#include "tests/platform/UiFixture.h"

using namespace Platform;

namespace {

struct AnchorCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // screen pixels on the 1080x1920 canvas
};

// Worked through for "stretch with margins": the size is 1080 - 40 = 1040 by 1920 - 60 = 1860, the
// pivot sits at (540 - 10, 960 - 10) = (530, 950), and half the size back from there gives the
// corner (10, 20).
const AnchorCase kAnchorCases[] = {
    {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}},
    {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}, {10, 20, 1040, 1860}},
    {"top-left corner", {0, 0}, {0, 0}, {0, 0}, {50, 60}, {200, 100}, {50, 60, 200, 100}},
    {"top-right corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 100}, {970, 10, 100, 100}},
    {"bottom-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50}, {10, 1860, 100, 50}},
    {"bottom-right corner", {1, 1}, {1, 1}, {1, 1}, {-50, -60}, {200, 100}, {830, 1760, 200, 100}},
    {"centre with size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 200}, {390, 860, 300, 200}},
    {"centre moved right and down", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {300, 200}, {490, 910, 300, 200}},
    {"top bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-40, 150}, {20, 30, 1040, 150}},
    {"right column", {1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {120, -200}, {960, 100, 120, 1720}},
};

void Apply(RectTransform& rt, const AnchorCase& c) {
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.anchoredPosition;
    rt.sizeDelta = c.sizeDelta;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AnchorCase; a failure then prints the case's name instead of raw bytes.
void PrintTo(const AnchorCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

class AnchorLayout : public UiFixture, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorLayout, PlacesTheRectangleInItsParent) {
    const AnchorCase& c = GetParam();
    GameObject* o = scene.CreateObject("rect", &canvasObject->GetTransform());
    auto& rt = RectTransform::Of(*o);
    Apply(rt, c);
    ExpectRectNear(rt.ScreenRect(), c.expected);
    EXPECT_NEAR(rt.Size().x, c.expected.width, 1e-3f);
    EXPECT_NEAR(rt.Size().y, c.expected.height, 1e-3f);

    // Inside a full-height panel on the right half, the same anchors refer to the panel.
    GameObject* half = scene.CreateObject("half", &canvasObject->GetTransform());
    auto& h = RectTransform::Of(*half);
    h.SetAnchors({0.5f, 0}, {1, 1});
    // With no size of its own the panel is exactly its anchors' span: x from 540 to 1080, full
    // height.
    h.sizeDelta = {};
    GameObject* nested = scene.CreateObject("nested", &half->GetTransform());
    auto& n = RectTransform::Of(*nested);
    Apply(n, c);
    const Rect r = n.ScreenRect();
    const float stretchX = c.anchorMax.x - c.anchorMin.x;  // share of the parent's width
    EXPECT_NEAR(r.width, c.expected.width - stretchX * 540, 1e-3f);
    EXPECT_NEAR(r.height, c.expected.height, 1e-3f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
    // The parent starts 540 further right but is 540 narrower, so the left anchor moves by 540 -
    // anchorMin.x * 540. The top-right case stays at 970; the centred one goes from 390 to 390 +
    // 540 - 270 = 660. The pivot's share of the lost width cancels out and needs no term.
    EXPECT_NEAR(r.x, c.expected.x + 540 - c.anchorMin.x * 540, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnchorLayout, ::testing::ValuesIn(kAnchorCases), [](const auto& info) {
    std::string n = info.param.name;
    // GoogleTest accepts only letters, digits and underscores here, so "top-left corner" becomes
    // top_left_corner. Two names that differ only in punctuation would collide.
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST_F(UiFixture, ObjectWithoutRectTransformFillsItsParent) {
    GameObject* panel = Place(canvasObject, "panel", {100, 200, 300, 400});
    // This object is given no RectTransform, yet its child's (10, 20) has to count from the
    // panel's corner: (100 + 10, 200 + 20).
    GameObject* plain = scene.CreateObject("plain", &panel->GetTransform());
    GameObject* inner = Place(plain, "inner", {10, 20, 30, 40});
    ExpectRectNear(UiLayout::Of(*plain).ScreenRect(), {100, 200, 300, 400});
    ExpectRectNear(inner->GetComponent<RectTransform>()->ScreenRect(), {110, 220, 30, 40});
}

TEST_F(UiFixture, OffsetsAreTheCornersDistanceFromTheirAnchors) {
    GameObject* o = scene.CreateObject("rect", &canvasObject->GetTransform());
    auto& rt = RectTransform::Of(*o);
    // The anchors span x 270 to 810 at y 960. OffsetMin is the top-left corner minus the first
    // anchor, (280 - 270, 780 - 960), and OffsetMax the bottom-right corner minus the second, (720
    // - 810, 980 - 960).
    rt.SetAnchors({0.25f, 0.5f}, {0.75f, 0.5f});
    rt.pivot = {0, 1};
    rt.anchoredPosition = {10, 20};
    rt.sizeDelta = {-100, 200};
    // Corners: top-left (270 + 10, 960 + 20 - 200), bottom-right (270 + 10 + 440, 980).
    ExpectRectNear(rt.ScreenRect(), {280, 780, 440, 200});
    EXPECT_EQ(rt.OffsetMin(), (Vec2{10, -180}));
    EXPECT_EQ(rt.OffsetMax(), (Vec2{-90, 20}));

    // Moving one corner leaves the other where it was.
    rt.SetOffsetMin({0, -300});
    ExpectRectNear(rt.ScreenRect(), {270, 660, 450, 320});
    EXPECT_EQ(rt.OffsetMin(), (Vec2{0, -300}));
    EXPECT_EQ(rt.OffsetMax(), (Vec2{-90, 20}));
    rt.SetOffsetMax({50, 40});
    ExpectRectNear(rt.ScreenRect(), {270, 660, 590, 340});
    EXPECT_EQ(rt.OffsetMin(), (Vec2{0, -300}));
}

// A fill bar shortens from the right by setting the right edge's offset from its right anchor
// to -right; its left edge and height must not move, whatever its pivot.
TEST_F(UiFixture, SettingTheRightOffsetMovesOnlyTheRightEdge) {
    for (Vec2 pivot : {Vec2{0, 0.5f}, Vec2{0.5f, 0.5f}, Vec2{1, 0}}) {
        GameObject* track = Place(canvasObject, "track", {40, 100, 1000, 50});
        GameObject* fill = scene.CreateObject("fill", &track->GetTransform());
        auto& rt = RectTransform::Of(*fill);
        rt.Stretch();
        rt.pivot = pivot;
        // The width goes down to zero and comes back to 750, so anything lost at the empty
        // rectangle would show in the last step.
        for (float right : {0.0f, 250.0f, 1000.0f, 250.0f}) {
            rt.SetOffsetMax({-right, rt.OffsetMax().y});
            ExpectRectNear(rt.ScreenRect(), {40, 100, 1000 - right, 50});
            EXPECT_FLOAT_EQ(rt.OffsetMax().x, -right);
        }
    }
}

TEST_F(UiFixture, ScaleShrinksAroundThePivotAndComposesThroughParents) {
    GameObject* window = scene.CreateObject("window", &canvasObject->GetTransform());
    auto& w = RectTransform::Of(*window);
    w.sizeDelta = {400, 200};  // centred: (340, 860) to (740, 1060)
    GameObject* corner = Place(window, "corner", {0, 0, 100, 100});
    auto& c = *corner->GetComponent<RectTransform>();

    // Zero scale collapses both rectangles onto the window's pivot, the centre (540, 960), and not
    // onto the child's own corner.
    window->GetTransform().SetLocalScale({0, 0, 1});
    ExpectRectNear(w.ScreenRect(), {540, 960, 0, 0});
    ExpectRectNear(c.ScreenRect(), {540, 960, 0, 0});

    window->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    ExpectRectNear(w.ScreenRect(), {440, 910, 200, 100});
    ExpectRectNear(c.ScreenRect(), {440, 910, 50, 50});
    EXPECT_EQ(w.Size(), (Vec2{400, 200})) << "the layout size ignores scale";

    // The corner's own scale works around its own pivot (its top-left), on top of the window's.
    corner->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    ExpectRectNear(c.ScreenRect(), {440, 910, 25, 25});
    c.pivot = {1, 1};
    c.anchoredPosition = {100, 100};  // same place, pivot at its bottom-right
    // The pivot is at (440 + 100 * 0.5, 910 + 100 * 0.5) = (490, 960); both scales together leave
    // 25 of the 100 pixels, which reach back from it to (465, 935).
    ExpectRectNear(c.ScreenRect(), {465, 935, 25, 25});

    // The pop-in overshoot: 1.1 around the centre.
    window->GetTransform().SetLocalScale({1.1f, 1.1f, 1});
    ExpectRectNear(w.ScreenRect(), {320, 850, 440, 220});

    window->GetTransform().SetLocalScale({-1, 1, 1});
    ExpectRectNear(w.ScreenRect(), {340, 860, 400, 200});  // mirrored, yet a positive size
}

TEST_F(UiFixture, LayoutFollowsTheCanvasScaleOnASmallerScreen) {
    engine.SetScreenSize(540, 960);
    GameObject* o = scene.CreateObject("rect", &canvasObject->GetTransform());
    auto& rt = RectTransform::Of(*o);
    rt.sizeDelta = {300, 200};
    EXPECT_EQ(rt.Size(), (Vec2{300, 200}));
    // Half the canvas size gives a factor of 0.5: 150x100 pixels around the screen centre (270,
    // 480), while Size stays in canvas units.
    ExpectRectNear(rt.ScreenRect(), {195, 430, 150, 100});
}

TEST_F(UiFixture, SafeAreaAnchorsFitARectangleToTheSafeArea) {
    engine.SetScreenSize(1170, 2532);
    engine.Screen().safeArea = {0, 141, 1170, 2289};  // notch on top, home bar below
    const SafeArea::Anchors a = SafeArea::Current();
    EXPECT_FLOAT_EQ(a.min.x, 0);
    EXPECT_FLOAT_EQ(a.min.y, 141.0f / 2532.0f);
    EXPECT_FLOAT_EQ(a.max.x, 1);
    EXPECT_FLOAT_EQ(a.max.y, 2430.0f / 2532.0f);

    GameObject* o = scene.CreateObject("safe", &canvasObject->GetTransform());
    auto& rt = RectTransform::Of(*o);
    rt.Stretch();
    SafeArea::Fit(rt);
    ExpectRectNear(rt.ScreenRect(), {0, 141, 1170, 2289}, 1e-2f);
}

TEST_F(UiFixture, SafeAreaOfAScreenWithoutSizeIsTheWholeScreen) {
    LogCapture log;
    engine.SetScreenSize(0, 0);
    // A width or height of zero gives no usable fraction, so the full range 0 to 1 is expected,
    // with a single warning.
    const SafeArea::Anchors a = SafeArea::Current();
    EXPECT_EQ(a.min, (Vec2{0, 0}));
    EXPECT_EQ(a.max, (Vec2{1, 1}));
    EXPECT_EQ(log.CountLevel(Log::Level::Warning), 1);
}
