/*
 * Checks helpers that shape interface rectangles (a right-edge setter, a safe-area fitter and a
 * scale bar) and a button on a world object that gives way to the interface lying over it. The
 * scenes are built by hand around one canvas, and the button tests add a camera, a box and a
 * panel. Layout results are read from offsets, anchors and screen rectangles; pointer behaviour is
 * tested by queueing input and running frames, since queued input is taken up by a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/CanvasSafeArea.h"
#include "foundation/ObjectButton.h"
#include "foundation/RectTransformExtensions.h"
#include "foundation/ScaleBar.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace Platform;

namespace {

// A 1080x1920 screen (one canvas unit per pixel) with one canvas.
struct UiScene : ::testing::Test {
    Engine engine;
    Scene& scene = engine.GetScene();
    GameObject* canvas = nullptr;

    UiScene() {
        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // Anchors and pivot sit at the parent's lower left corner, so r reads directly as position and
    // size within the parent. The type needs its namespace because this method's name hides Rect
    // inside the class.
    GameObject* Rect(GameObject* parent, const char* name, Platform::Rect r) {
        GameObject* o = scene.CreateObject(name, &parent->GetTransform());
        auto& rt = RectTransform::Of(*o);
        rt.SetAnchors({0, 0}, {0, 0});
        rt.pivot = {0, 0};
        rt.anchoredPosition = {r.x, r.y};
        rt.sizeDelta = {r.width, r.height};
        return o;
    }
    void Frame() { engine.Frame(1.0f / 60.0f); }
};

}  // namespace

TEST_F(UiScene, SetRightMovesOnlyTheRightEdge) {
    GameObject* bar = Rect(canvas, "Bar", {100, 200, 400, 50});
    GameObject* fill = scene.CreateObject("Fill", &bar->GetTransform());
    auto& rt = RectTransform::Of(*fill);
    rt.Stretch();
    rt.SetOffsetMin({0, 5});
    rt.SetOffsetMax({0, -5});
    // The bar spans x 100 to 500, so an inset of 150 leaves 100 to 350, a width of 250. Offsets
    // from the upper right corner point inward as negatives, hence -150.
    RectTransformExtensions::SetRight(rt, 150);
    EXPECT_FLOAT_EQ(rt.OffsetMax().x, -150);
    EXPECT_FLOAT_EQ(rt.OffsetMax().y, -5) << "vertical offsets stay";
    EXPECT_FLOAT_EQ(rt.OffsetMin().x, 0);
    const Platform::Rect r = rt.ScreenRect();
    EXPECT_FLOAT_EQ(r.x, 100);
    EXPECT_FLOAT_EQ(r.width, 250);
    EXPECT_FLOAT_EQ(r.y, 205);
    EXPECT_FLOAT_EQ(r.height, 40);
}

TEST_F(UiScene, CanvasSafeAreaFitsItsRectangleToTheSafeAreaBeforeTheFirstFrame) {
    struct Case {
        const char* name;
        Platform::Rect safe;
        Vec2 min, max;
    };
    // The anchors are the safe area's edges as fractions of the screen: 96 / 1920 = 0.05 and (96 +
    // 1728) / 1920 = 0.95 in height, 108 / 1080 = 0.1 and (108 + 864) / 1080 = 0.9 in width.
    const Case cases[] = {
        {"full screen", {0, 0, 1080, 1920}, {0, 0}, {1, 1}},
        {"notch and home bar", {0, 96, 1080, 1728}, {0, 0.05f}, {1, 0.95f}},
        {"landscape cut-outs", {108, 0, 864, 1920}, {0.1f, 0}, {0.9f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.Screen().safeArea = c.safe;
        GameObject* own = scene.CreateObject("Own", &canvas->GetTransform());
        own->AddComponent<CanvasSafeArea>();  // fits its own rectangle
        GameObject* other = scene.CreateObject("Other", &canvas->GetTransform());
        auto& target = RectTransform::Of(*scene.CreateObject("Target", &canvas->GetTransform()));
        // The target is given only after the component was added and is still the one fitted, so
        // the fit must not be finished inside AddComponent.
        other->AddComponent<CanvasSafeArea>()->_rectTransform.Reset(&target);
        Frame();
        for (RectTransform* rt : {&RectTransform::Of(*own), &target}) {
            EXPECT_NEAR(rt->anchorMin.x, c.min.x, 1e-5f);
            EXPECT_NEAR(rt->anchorMin.y, c.min.y, 1e-5f);
            EXPECT_NEAR(rt->anchorMax.x, c.max.x, 1e-5f);
            EXPECT_NEAR(rt->anchorMax.y, c.max.y, 1e-5f);
        }
        EXPECT_EQ(other->GetComponent<RectTransform>(), nullptr) << "only the chosen rectangle is fitted";
        engine.Screen().safeArea = {0, 0, 1, 1};
        Frame();
        EXPECT_NEAR(target.anchorMax.x, c.max.x, 1e-5f) << "fitted once, not followed";
    }
}

TEST_F(UiScene, ScaleBarPullsTheFillInByPercentOfTheBarWidth) {
    struct Case {
        float percent;
        bool inverse;
        float percentAfter, right;
    };
    // The right inset is percent times 400, or (1 - percent) times 400 when inverse: 0.25 gives
    // 100 or 300. Values above 1 are cut to 1, but negative ones pass through, so -0.5 gives an
    // inset of -200 and the fill reaches past the bar's right edge.
    const Case cases[] = {
        {0.5f, false, 0.5f, 200}, {0.25f, false, 0.25f, 100}, {0.25f, true, 0.25f, 300},
        {1.5f, false, 1, 400},    {1.5f, true, 1, 0},         {-0.5f, false, -0.5f, -200},
        {0, true, 0, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.percent) + (c.inverse ? " inverse" : ""));
        GameObject* bar = Rect(canvas, "Bar", {0, 0, 400, 40});
        GameObject* fill = scene.CreateObject("Fill", &bar->GetTransform());
        auto& rt = RectTransform::Of(*fill);
        rt.Stretch();
        // The bar is inactive while the fields are filled in, so the component wakes with all of
        // them in place.
        bar->SetActive(false);
        auto* scale = bar->AddComponent<ScaleBar>();
        scale->_scaleBar.Reset(&rt);
        scale->_inverse = c.inverse;
        bar->SetActive(true);
        EXPECT_FLOAT_EQ(scale->_width, 400) << "measured on the bar, at creation";
        scale->Scale(c.percent);
        EXPECT_FLOAT_EQ(scale->Percent, c.percentAfter);
        EXPECT_FLOAT_EQ(rt.OffsetMax().x, -c.right);
        EXPECT_FLOAT_EQ(rt.OffsetMin().x, 0);
    }
}

TEST_F(UiScene, ScaleBarMeasuresAgainWhenItHadNoWidthAtCreation) {
    GameObject* bar = Rect(canvas, "Bar", {0, 0, 0, 40});
    auto& fill = RectTransform::Of(*scene.CreateObject("Fill", &bar->GetTransform()));
    fill.Stretch();
    auto* scale = bar->AddComponent<ScaleBar>();
    scale->_scaleBar.Reset(&fill);
    EXPECT_EQ(scale->_width, 0);
    RectTransform::Of(*bar).sizeDelta = {300, 40};
    // The stored width is still 0, so Scale measures the bar first, now 300, and then insets the
    // fill by 0.5 * 300 = 150.
    scale->Scale(0.5f);
    EXPECT_FLOAT_EQ(scale->_width, 300);
    EXPECT_FLOAT_EQ(fill.OffsetMax().x, -150);
}

namespace {

// A box in front of the main camera with an ObjectButton, and an interface panel over the
// left half of the screen.
struct ObjectButtonScene : UiScene {
    Camera* camera = nullptr;
    ObjectButton* button = nullptr;
    int clicks = 0;

    ObjectButtonScene() {
        GameObject* cam = scene.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        GameObject* box = scene.CreateObject("Box");
        box->AddComponent<BoxCollider>()->size = {6, 6, 1};
        button = box->AddComponent<ObjectButton>();
        button->onClick.Subscribe([this] { ++clicks; });
        Rect(canvas, "Panel", {0, 0, 540, 1920})->AddComponent<Image>();
        Frame();
    }
    // Projects a world point to screen pixels and drops the depth, so a press can be aimed at a
    // place on the box.
    Vec2 Pixel(Vec3 world) const {
        Vec3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    void Press(Vec2 at) {
        engine.GetInput().QueueDown(at);
        Frame();
        engine.GetInput().QueueUp();
        Frame();
    }
};

}  // namespace

TEST_F(ObjectButtonScene, ClickOnTheObjectCountsOnlyWhereNoInterfaceLiesOver) {
    // Both points lie on the box, which spans x -3 to 3, but on either side of pixel 540, where
    // the panel ends. The two asserts confirm this before a press is judged.
    const Vec2 right = Pixel({1.5f, 0, 0});
    const Vec2 left = Pixel({-1.5f, 0, 0});
    ASSERT_GT(right.x, 540);
    ASSERT_LT(left.x, 540);
    Press(right);
    EXPECT_EQ(clicks, 1);
    Press(left);
    EXPECT_EQ(clicks, 1) << "the panel over the object takes the press";
}

TEST_F(ObjectButtonScene, PointerOverInterfaceQuestionsAgreeWithWhatLiesUnderThePointer) {
    engine.GetInput().QueueMove({100, 500});
    Frame();
    const auto hits = ObjectButton::GetEventSystemRayCastResults();
    // The panel covers x 0 to 540, so a pointer at 100 hits it and one at 900 does not.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]->Name(), "Panel");
    EXPECT_TRUE(ObjectButton::IsPointerOverUiElement(hits));
    EXPECT_TRUE(ObjectButton::IsPointerOverUiObject());
    engine.GetInput().QueueMove({900, 500});
    Frame();
    EXPECT_FALSE(ObjectButton::IsPointerOverUiElement());
    EXPECT_FALSE(ObjectButton::IsPointerOverUiObject());

    // Only hits on the layer named "UI" count as interface elements.
    GameObject* world = scene.CreateObject("World");
    GameObject* ui = scene.CreateObject("Ui");
    ui->SetLayer(Layers::NameToLayer("UI"));
    // A single hit on that layer is enough, whatever else is in the list, and an empty list counts
    // as no interface.
    EXPECT_FALSE(ObjectButton::IsPointerOverUiElement({world}));
    EXPECT_TRUE(ObjectButton::IsPointerOverUiElement({world, ui}));
    EXPECT_FALSE(ObjectButton::IsPointerOverUiElement({}));
}
