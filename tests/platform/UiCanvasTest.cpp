/*
 * Checks how a canvas maps its units to screen pixels and which canvases the system knows about.
 * The scale tests resize the screen and compare the factor, the canvas size and one anchored
 * corner element with values computed from a table. The lookup tests tag, disable and destroy
 * canvases and then query again, often without running a frame in between, so the answers have to
 * follow such changes at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "tests/platform/UiFixture.h"

using namespace Platform;

namespace {

struct ScreenCase {
    int width, height;
    float scale;  // expected screen pixels per canvas unit
};

// Width and height ratios to 1080x1920 blended half and half on a log scale: the geometric mean.
const ScreenCase kScreens[] = {
    {1080, 1920, 1.0f},
    {540, 960, 0.5f},
    {1170, 2532, std::sqrt(1170.0f / 1080.0f * 2532.0f / 1920.0f)},  // about 1.195
    {1920, 1080, 1.0f},  // landscape: one ratio up, the other down by the same factor
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.width << 'x' << c.height; }

}  // namespace

class CanvasScale : public UiFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasScale, KeepsTheReferenceLayoutOnAnyScreen) {
    const ScreenCase& s = GetParam();
    engine.SetScreenSize(s.width, s.height);
    // For 1170x2532 the ratios 1.083 and 1.319 blend to about 1.195, so the canvas measures about
    // 979 by 2118 units.
    EXPECT_NEAR(canvas->ScaleFactor(), s.scale, 1e-4f);
    EXPECT_NEAR(canvas->Size().x, s.width / s.scale, 1e-2f);
    EXPECT_NEAR(canvas->Size().y, s.height / s.scale, 1e-2f);

    // A corner button keeps its corner and its proportions; the canvas still fills the screen.
    GameObject* o = scene.CreateObject("settings", &canvasObject->GetTransform());
    auto& rt = RectTransform::Of(*o);
    // Anchor and pivot both sit at the top-right corner, with y running down. At 540x960 the scale
    // is 0.5, so the right edge lands at 530, the top at 10 and the side is 75 pixels.
    rt.SetAnchors({1, 0}, {1, 0});
    rt.pivot = {1, 0};
    rt.anchoredPosition = {-20, 20};
    rt.sizeDelta = {150, 150};
    const Rect r = rt.ScreenRect();
    EXPECT_NEAR(r.x + r.width, s.width - 20 * s.scale, 1e-2f);
    EXPECT_NEAR(r.y, 20 * s.scale, 1e-2f);
    EXPECT_NEAR(r.width, 150 * s.scale, 1e-2f);
    EXPECT_NEAR(r.height, 150 * s.scale, 1e-2f);
    ExpectRectNear(UiLayout::OfCanvas(*canvas).ScreenRect(),
                   {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)}, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScale, ::testing::ValuesIn(kScreens), [](const auto& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});

TEST(CanvasScaleFactor, MatchWeighsWidthAgainstHeight) {
    const Vec2 reference{1080, 1920};
    EXPECT_NEAR(Canvas::ScaleFactorFor({1920, 1080}, reference, 0), 1920.0f / 1080.0f, 1e-5f);
    EXPECT_NEAR(Canvas::ScaleFactorFor({1920, 1080}, reference, 1), 1080.0f / 1920.0f, 1e-5f);
    // A zero size on either side falls back to 1, where the plain ratio would be 0 or a division
    // by zero.
    EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({0, 0}, reference, 0.5f), 1) << "a minimised window";
    EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({1080, 1920}, {0, 1920}, 0.5f), 1);
}

TEST_F(UiFixture, MainCanvasIsTheActiveCanvasTaggedMainCanvas) {
    EXPECT_EQ(Canvas::Main(), nullptr) << "an untagged canvas is not the main one";
    GameObject* main = scene.CreateObject("Main");
    main->SetTag(Canvas::MainCanvasTag);
    auto* mainCanvas = main->AddComponent<Canvas>();
    EXPECT_EQ(Canvas::Main(), mainCanvas);

    // Deactivating hides the canvas from the lookup but keeps its tag, so reactivating is enough
    // to bring it back.
    main->SetActive(false);
    EXPECT_EQ(Canvas::Main(), nullptr);
    main->SetActive(true);
    EXPECT_EQ(Canvas::Main(), mainCanvas);

    // After the scene's canvas goes (a scene reload), the next lookup finds the new one.
    scene.Destroy(main);
    EXPECT_EQ(Canvas::Main(), nullptr) << "a canvas on its way out is not handed out";
    Frame();
    GameObject* next = scene.CreateObject("Main");
    next->SetTag(Canvas::MainCanvasTag);
    auto* nextCanvas = next->AddComponent<Canvas>();
    EXPECT_EQ(Canvas::Main(), nextCanvas);
}

TEST_F(UiFixture, OnlyEnabledRootCanvasesAreKnown) {
    // The one canvas is the fixture's own.
    EXPECT_EQ(ui.CanvasCount(), 1u);
    canvas->SetEnabled(false);
    EXPECT_EQ(ui.CanvasCount(), 0u);
    canvas->SetEnabled(true);
    GameObject* other = scene.CreateObject("Other");
    other->AddComponent<Canvas>();
    EXPECT_EQ(ui.CanvasCount(), 2u);
    scene.Destroy(other);
    Frame();
    EXPECT_EQ(ui.CanvasCount(), 1u) << "a destroyed canvas leaves no dangling entry";
}
