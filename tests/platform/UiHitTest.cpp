/*
 * Checks which interface graphics a screen point hits and in what order. The tests build a small
 * tree below the fixture's canvas, then compare the names HitNames gives for a point, topmost
 * first, or move and press a pointer and read what the input and the interface report. Sibling
 * order, canvases, groups and switches on single graphics are changed between queries, so later
 * expectations in a test rest on the changes before them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Layers.h"
#include "tests/platform/UiFixture.h"

using namespace Platform;
using Names = std::vector<std::string>;

TEST_F(UiFixture, LaterSiblingsAndDeeperChildrenAreOnTop) {
    GameObject* a = Panel(canvasObject, "A", {0, 0, 500, 500});
    Panel(canvasObject, "B", {250, 250, 500, 500});
    // The point (350, 350) lies in A (0 to 500), in B (250 to 750) and in A's child (300 to 400),
    // so one query shows the whole order.
    Panel(a, "A child", {300, 300, 100, 100});

    EXPECT_EQ(HitNames({350, 350}), (Names{"B", "A child", "A"})) << "B is drawn after all of A";
    EXPECT_EQ(HitNames({100, 100}), (Names{"A"}));
    EXPECT_EQ(HitNames({700, 700}), (Names{"B"}));
    EXPECT_TRUE(HitNames({900, 900}).empty());

    a->GetTransform().SetAsLastSibling();
    EXPECT_EQ(HitNames({350, 350}), (Names{"A child", "A", "B"}));
    a->GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(HitNames({350, 350}), (Names{"B", "A child", "A"}));
}

TEST_F(UiFixture, HigherSortOrderCanvasesAreOnTopWhateverTheirCreationOrder) {
    canvas->sortOrder = 5;
    Panel(canvasObject, "front", {0, 0, 500, 500});
    GameObject* second = scene.CreateObject("Second");
    auto* back = second->AddComponent<Canvas>();
    // This panel is created last, so creation order alone would put it on top; the first canvas's
    // order of 5 has to win over the second's default.
    Panel(second, "back", {0, 0, 500, 500});
    EXPECT_EQ(HitNames({10, 10}), (Names{"front", "back"}));

    back->sortOrder = 5;  // equal orders: the canvas enabled later is on top
    EXPECT_EQ(HitNames({10, 10}), (Names{"back", "front"}));
    back->sortOrder = 10;
    EXPECT_EQ(HitNames({10, 10}), (Names{"back", "front"}));
    back->SetEnabled(false);
    EXPECT_EQ(HitNames({10, 10}), (Names{"front"}));
}

TEST_F(UiFixture, CanvasGroupsLetPressesThroughWhenTheyDoNotBlockOrAreInvisible) {
    Panel(canvasObject, "under", {0, 0, 500, 500});
    // The window gets no graphic, so it does not turn up in the hit lists itself; it only carries
    // the group.
    GameObject* window = Place(canvasObject, "window", {0, 0, 500, 500});
    GameObject* panel = Panel(window, "panel", {0, 0, 500, 500});
    auto* group = window->AddComponent<CanvasGroup>();

    EXPECT_EQ(HitNames({10, 10}), (Names{"panel", "under"}));
    group->blocksRaycasts = false;
    EXPECT_EQ(HitNames({10, 10}), (Names{"under"})) << "the group's whole subtree lets presses through";
    group->blocksRaycasts = true;
    group->alpha = 0;
    EXPECT_EQ(HitNames({10, 10}), (Names{"under"})) << "a faded-out panel does not swallow presses";
    group->alpha = 0.01f;
    EXPECT_EQ(HitNames({10, 10}), (Names{"panel", "under"}));

    // Groups compose: the inner one cannot bring back what the outer one let through.
    auto* inner = panel->AddComponent<CanvasGroup>();
    // The inner group still blocks at this point, which makes the next check a test of the outer
    // one alone.
    group->blocksRaycasts = false;
    EXPECT_EQ(HitNames({10, 10}), (Names{"under"}));
    group->SetEnabled(false);
    EXPECT_EQ(HitNames({10, 10}), (Names{"panel", "under"})) << "a disabled group does nothing";
    inner->blocksRaycasts = false;
    EXPECT_EQ(HitNames({10, 10}), (Names{"under"}));
}

TEST_F(UiFixture, OnlyActiveRaycastTargetsAreHit) {
    GameObject* image = Panel(canvasObject, "image", {0, 0, 500, 500});
    GameObject* label = Place(canvasObject, "label", {0, 0, 500, 500});
    auto* text = label->AddComponent<Text>("Hello");
    GameObject* transparent = Panel(canvasObject, "transparent", {0, 0, 500, 500});
    // Alpha 0 in an image's own colour differs from alpha 0 in a CanvasGroup: the image stays a
    // target, the group's subtree does not.
    transparent->GetComponent<Image>()->color = Color{1, 1, 1, 0};

    EXPECT_EQ(HitNames({10, 10}), (Names{"transparent", "image"}))
        << "labels let presses through by default; a clear image still catches them";
    text->raycastTarget = true;
    EXPECT_EQ(HitNames({10, 10}), (Names{"transparent", "label", "image"}));
    transparent->GetComponent<Image>()->raycastTarget = false;
    label->SetActive(false);
    EXPECT_EQ(HitNames({10, 10}), (Names{"image"}));
    image->GetComponent<Image>()->SetEnabled(false);
    EXPECT_TRUE(HitNames({10, 10}).empty());
}

TEST_F(UiFixture, HitsFollowTheScaledRectangle) {
    GameObject* window = scene.CreateObject("window", &canvasObject->GetTransform());
    RectTransform::Of(*window).sizeDelta = {400, 200};  // (340, 860) to (740, 1060)
    window->AddComponent<Image>();
    window->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_TRUE(HitNames({350, 870}).empty()) << "inside the unscaled rect, outside the shrunk one";
    // Half size around the centre (540, 960) spans (440, 910) to (640, 1010), so (445, 915) is
    // just inside the new top-left corner.
    EXPECT_EQ(HitNames({445, 915}), (Names{"window"}));
}

TEST_F(UiFixture, APressOverTheInterfaceIsTakenFromTheScene) {
    Panel(canvasObject, "panel", {0, 0, 500, 500});
    Down({100, 100});
    EXPECT_TRUE(input.PressConsumed());
    Up();
    Down({800, 800});
    EXPECT_FALSE(input.PressConsumed()) << "a press beside the interface stays for 3-D objects";
    Up();
}

TEST_F(UiFixture, PointerOverUiFollowsThePointer) {
    Panel(canvasObject, "panel", {0, 0, 500, 500});
    Move({100, 100});
    EXPECT_TRUE(ui.IsPointerOverUi());
    Move({600, 100});
    EXPECT_FALSE(ui.IsPointerOverUi());
    // The pointer is still at (600, 100); this call judges the point it is given, just inside the
    // panel's far corner at (500, 500).
    EXPECT_TRUE(ui.IsPointOverUi({499, 499}));
}

TEST_F(UiFixture, HitObjectsAreOnTheInterfaceLayer) {
    GameObject* panel = Panel(canvasObject, "panel", {0, 0, 500, 500});
    EXPECT_EQ(panel->Layer(), Layers::UI);
    EXPECT_EQ(canvasObject->Layer(), Layers::UI);
    GameObject* custom = scene.CreateObject("custom", &canvasObject->GetTransform());
    // The layer is set before the Image is added, so the check shows that adding a graphic keeps a
    // layer already chosen.
    custom->SetLayer(Layers::Water);
    custom->AddComponent<Image>();
    EXPECT_EQ(custom->Layer(), Layers::Water) << "a layer chosen by the builder stays";
}
