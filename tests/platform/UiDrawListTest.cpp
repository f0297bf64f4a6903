/*
 * Checks the flat list of draw items that the canvas system builds from the object tree. The tests
 * set up images, texts, buttons or a drop-down, collect the list and compare its order, colours,
 * sizes or flags. The items carry final values, with group alpha, button tint and canvas scale
 * already applied. The last test reads a similar list, that of the visible buttons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Dropdown.h"
#include "tests/platform/UiFixture.h"

using namespace Platform;

namespace {

struct DrawFixture : UiFixture {
    std::vector<UiDrawItem> items;

    // An object with both an image and a text yields two items, told apart by the suffix: B gives
    // B and then B:text.
    std::vector<std::string> Names() {
        ui.CollectDrawables(items);
        std::vector<std::string> names;
        for (const auto& i : items)
            names.push_back(i.object->Name() + (i.kind == UiDrawItem::Kind::Text ? ":text" : ""));
        return names;
    }
    // Returns the first match, or null when the object is not drawn. The pointer goes into items,
    // which both helpers refill, so the next call of ItemOf or Names invalidates it; read what you
    // need before asking again.
    const UiDrawItem* ItemOf(const std::string& name, UiDrawItem::Kind kind = UiDrawItem::Kind::Image) {
        ui.CollectDrawables(items);
        for (const auto& i : items)
            if (i.object->Name() == name && i.kind == kind) return &i;
        return nullptr;
    }
};

}  // namespace

TEST_F(DrawFixture, DrawsCanvasesBySortOrderThenParentsBeforeChildrenInSiblingOrder) {
    canvas->sortOrder = 1;
    GameObject* a = Panel(canvasObject, "A", {0, 0, 100, 100});
    Panel(a, "A1", {0, 0, 10, 10});
    Place(a, "A2", {0, 0, 10, 10})->AddComponent<Text>("two");
    Panel(canvasObject, "B", {0, 0, 100, 100})->AddComponent<Text>("bee");
    GameObject* hidden = Panel(canvasObject, "hidden", {0, 0, 100, 100});
    hidden->SetActive(false);
    GameObject* back = scene.CreateObject("BackCanvas");
    back->AddComponent<Canvas>();  // sort order 0: drawn first although made later
    Panel(back, "Backdrop", {0, 0, 1080, 1920});

    using V = std::vector<std::string>;
    EXPECT_EQ(Names(), (V{"Backdrop", "A", "A1", "A2:text", "B", "B:text"}));
    // The whole subtree of A moves with it; its children keep their own order.
    a->GetTransform().SetAsLastSibling();
    EXPECT_EQ(Names(), (V{"Backdrop", "B", "B:text", "A", "A1", "A2:text"}));
    EXPECT_EQ(items[2].text, "bee");
}

TEST_F(DrawFixture, AlphaComposesThroughCanvasGroupsAndFadedGroupsAreSkipped) {
    GameObject* window = Place(canvasObject, "window", {0, 0, 500, 500});
    auto* outer = window->AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    GameObject* panel = Panel(window, "panel", {0, 0, 500, 500});
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* image = panel->GetComponent<Image>();
    image->color = Color{0.2f, 0.4f, 0.6f, 0.8f};
    image->outlineColor = Color{0, 0, 0, 1};
    image->outlineWidth = 4;
    GameObject* label = Place(panel, "label", {0, 0, 500, 100});
    label->AddComponent<Text>("Hi")->color = Color{1, 1, 1, 1};

    const UiDrawItem* p = ItemOf("panel");
    ASSERT_NE(p, nullptr);
    // 0.8 x 0.5 x 0.5 = 0.2. The outline and the label start at alpha 1 and so end at 0.25.
    EXPECT_FLOAT_EQ(p->color.a, 0.2f);
    EXPECT_FLOAT_EQ(p->color.r, 0.2f) << "groups fade, they do not darken";
    EXPECT_FLOAT_EQ(p->outlineColor.a, 0.25f);
    EXPECT_FLOAT_EQ(ItemOf("label", UiDrawItem::Kind::Text)->color.a, 0.25f);

    // The panel's own group still has alpha 0.5, but the product is 0, so neither the image nor
    // the text is listed.
    outer->SetAlpha(0);
    EXPECT_TRUE(Names().empty());
}

TEST_F(DrawFixture, ButtonTintShowsPressedAndDisabledStates) {
    Button* button = ButtonAt(canvasObject, "button", {0, 0, 200, 200}, nullptr);
    button->Owner().GetComponent<Image>()->color = Color{1, 0.5f, 1, 1};
    GameObject* icon = Panel(&button->Owner(), "icon", {0, 0, 50, 50});

    const UiDrawItem* item = ItemOf("button");
    EXPECT_EQ(item->color, (Color{1, 0.5f, 1, 1}));
    EXPECT_FALSE(item->pressed);
    EXPECT_FALSE(item->disabled);
    EXPECT_EQ(ItemOf("icon")->color, (Color{1, 1, 1, 1})) << "only the target image is tinted";

    Down({10, 10});
    // Collected again, as the list is a snapshot and the earlier item knows nothing of the press.
    item = ItemOf("button");
    EXPECT_TRUE(item->pressed);
    // Pressing multiplies the image's colour by 0.78: 1 becomes 0.78 and 0.5 becomes 0.39.
    EXPECT_FLOAT_EQ(item->color.r, 0.78f);
    EXPECT_FLOAT_EQ(item->color.g, 0.39f);
    Up();

    button->interactable = false;
    item = ItemOf("button");
    EXPECT_TRUE(item->disabled);
    EXPECT_FLOAT_EQ(item->color.a, 0.5f);

    // A target set explicitly moves the tint to that image.
    button->interactable = true;
    button->targetGraphic = icon->GetComponent<Image>();
    // This point is on the icon, which has no button of its own, so the press goes to the parent's
    // button.
    Down({10, 10});
    EXPECT_TRUE(ItemOf("icon")->pressed);
    EXPECT_FALSE(ItemOf("button")->pressed);
    Up();
}

TEST_F(DrawFixture, SizesAreInScreenPixels) {
    engine.SetScreenSize(540, 960);  // half the reference: half the pixels
    GameObject* window = scene.CreateObject("window", &canvasObject->GetTransform());
    RectTransform::Of(*window).sizeDelta = {400, 200};
    auto* image = window->AddComponent<Image>();
    image->shape = ImageShape::RoundedRectangle;
    image->cornerRadius = 20;
    image->sprite = "panel";
    GameObject* label = Place(window, "label", {0, 0, 400, 200});
    auto* text = label->AddComponent<Text>("Level 1", 40);
    text->bold = true;
    text->alignment = HorizontalAlignment::Left;

    const UiDrawItem* w = ItemOf("window");
    // Without anchors set, the window is centred: 400x200 units are 200x100 pixels, so x = (540 -
    // 200) / 2 = 170 and y = (960 - 100) / 2 = 430.
    ExpectRectNear(w->rect, {170, 430, 200, 100});
    EXPECT_EQ(w->shape, ImageShape::RoundedRectangle);
    EXPECT_FLOAT_EQ(w->cornerRadius, 10);
    EXPECT_EQ(w->sprite, "panel");
    const UiDrawItem* t = ItemOf("label", UiDrawItem::Kind::Text);
    EXPECT_FLOAT_EQ(t->fontSize, 20);
    EXPECT_TRUE(t->bold);
    EXPECT_EQ(t->alignment, HorizontalAlignment::Left);
    EXPECT_EQ(t->text, "Level 1");

    // The local scale multiplies the canvas scale: 40 x 0.5 x 0.5 = 10.
    window->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_FLOAT_EQ(ItemOf("label", UiDrawItem::Kind::Text)->fontSize, 10) << "a popping window scales its text";
}

TEST_F(DrawFixture, OpenDropdownListIsDrawnLast) {
    GameObject* d = Panel(canvasObject, "Language", {100, 100, 400, 100});
    d->AddComponent<Dropdown>()->SetOptions({"English", "Russian"});
    Panel(canvasObject, "Later", {0, 200, 1080, 1720});  // where the list opens
    Tap({300, 150});
    const std::vector<std::string> names = Names();
    // Two panels, the blocker and the list, then an item and its label for each of the two
    // options.
    ASSERT_EQ(names.size(), 8u);
    EXPECT_EQ(names[0], "Language");
    EXPECT_EQ(names[1], "Later");
    EXPECT_EQ(names[2], "Blocker");
    EXPECT_EQ(names[3], "Dropdown List");
    EXPECT_EQ(names[4], "Item0");
    EXPECT_EQ(names[5], "Item Label:text");
    EXPECT_EQ(ItemOf("Blocker")->color.a, 0) << "the blocker only catches presses";
}

TEST_F(DrawFixture, ButtonsListedForDriversAreTheVisibleOnes) {
    ButtonAt(canvasObject, "Restart", {0, 0, 200, 200}, nullptr);
    Button* skip = ButtonAt(canvasObject, "Skip", {300, 0, 200, 200}, nullptr);
    // Locked but still visible, so it stays listed with interactable false, while the inactive
    // button below drops out.
    skip->interactable = false;
    GameObject* gone = &ButtonAt(canvasObject, "Settings", {600, 0, 200, 200}, nullptr)->Owner();
    gone->SetActive(false);
    std::vector<UiButtonInfo> buttons;
    ui.CollectButtons(buttons);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].button->Owner().Name(), "Restart");
    EXPECT_TRUE(buttons[0].interactable);
    EXPECT_FALSE(buttons[1].interactable);
    ExpectRectNear(buttons[1].screen, {300, 0, 200, 200});
    EXPECT_EQ(ui.FindButton("Skip"), skip);
    EXPECT_EQ(ui.FindButton("Settings"), nullptr);
}
