/*
 * Checks the drop-down from the player's side, by tapping, and from code, by setting values and
 * options. Opening it creates a list of items as a child, plus a blocker that catches presses
 * elsewhere; choosing an item, pressing outside, or deactivating or destroying the drop-down takes
 * both away. The fixture records the values raised by OnValueChanged, so the tests can tell a real
 * change from a silent or refused one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/ui/Dropdown.h"
#include "tests/platform/UiFixture.h"

using namespace Platform;

namespace {

struct DropdownFixture : UiFixture {
    Dropdown* dropdown = nullptr;
    Text* caption = nullptr;
    std::vector<int> changes;

    DropdownFixture() {
        // 400x100 at (100, 100); items 100 high open below it, item i at y = 200 + 100 i.
        GameObject* o = Panel(canvasObject, "Language", {100, 100, 400, 100});
        dropdown = o->AddComponent<Dropdown>();
        GameObject* label = Place(o, "Label", {0, 0, 400, 100});
        caption = label->AddComponent<Text>();
        dropdown->captionText = caption;
        dropdown->SetOptions({"English", "Russian", "French", "German", "Chinese"});
        dropdown->OnValueChanged.Subscribe([this](int v) { changes.push_back(v); });
        Frame();
    }
    // Centre of item i when the list opens downwards: item 2 spans y 400 to 500, so this gives
    // (300, 450). It does not hold for a list opened upwards.
    static Vec2 Item(int i) { return {300, 250.0f + 100.0f * static_cast<float>(i)}; }
    static constexpr Vec2 kHeader{300, 150};
};

}  // namespace

TEST_F(DropdownFixture, ChoosingAnOptionRaisesOnceAndCloses) {
    EXPECT_EQ(caption->text, "English");
    Tap(kHeader);
    ASSERT_TRUE(dropdown->IsOpen());
    ASSERT_NE(dropdown->List(), nullptr);
    EXPECT_EQ(dropdown->List()->GetTransform().Parent(), &dropdown->GetTransform()) << "items are the drop-down's children";
    EXPECT_EQ(dropdown->List()->GetTransform().ChildCount(), 5);

    Tap(Item(2));
    EXPECT_EQ(changes, (std::vector<int>{2}));
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(caption->text, "French");
    EXPECT_FALSE(dropdown->IsOpen());
    // One frame lets the list's objects go before the hit test.
    Frame();
    EXPECT_TRUE(HitNames(Item(2)).empty()) << "the list is gone";

    Tap(kHeader);
    Tap(Item(2));
    EXPECT_EQ(changes, (std::vector<int>{2})) << "choosing the shown option changes nothing";
    EXPECT_FALSE(dropdown->IsOpen());
}

TEST_F(DropdownFixture, APressOutsideClosesTheListAndIsTaken) {
    int behind = 0;
    ButtonAt(canvasObject, "Behind", {600, 1000, 200, 200}, &behind);
    Tap(kHeader);
    Down({700, 1100});
    EXPECT_TRUE(input.PressConsumed());
    Up();
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_EQ(behind, 0) << "the press that closes the list reaches nothing under it";
    EXPECT_TRUE(changes.empty());

    Tap(kHeader);
    Tap(kHeader);  // on the header again: closes too
    EXPECT_FALSE(dropdown->IsOpen());
    // Reaches the button now, so the blocker went away with the list.
    Tap({700, 1100});
    EXPECT_EQ(behind, 1);
}

TEST_F(DropdownFixture, OpenListIsAboveLaterSiblingsAndOtherCanvases) {
    int sibling = 0;
    ButtonAt(canvasObject, "Sibling", {0, 300, 1080, 300}, &sibling);  // over items 1 and 2
    GameObject* overlay = scene.CreateObject("Overlay");
    overlay->AddComponent<Canvas>()->sortOrder = 100;
    Tap(kHeader);
    // Item 1 spans y 300 to 400, inside the later sibling's rectangle; by plain sibling order the
    // button would be hit first.
    ASSERT_EQ(HitNames(Item(1)).front(), "Item1");
    Tap(Item(1));
    EXPECT_EQ(changes, (std::vector<int>{1}));
    EXPECT_EQ(sibling, 0);
}

TEST_F(DropdownFixture, SettingTheValue) {
    LogCapture log;
    dropdown->SetValueWithoutNotify(3);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(caption->text, "German");
    dropdown->SetValue(1);
    dropdown->SetValue(1);
    EXPECT_EQ(changes, (std::vector<int>{1}));
    EXPECT_EQ(caption->text, "Russian");

    // Five options make 0 to 4 the valid range. Each of the three calls is refused with a warning,
    // and the value stays as it was.
    dropdown->SetValue(5);
    dropdown->SetValue(-1);
    dropdown->SetValueWithoutNotify(9);
    EXPECT_EQ(dropdown->Value(), 1) << "an index outside the options is refused";
    EXPECT_EQ(log.CountLevel(Log::Level::Warning), 3);
    EXPECT_EQ(changes, (std::vector<int>{1}));
}

TEST_F(DropdownFixture, ShorterOptionsKeepTheValueOnlyIfItStillExists) {
    dropdown->SetValueWithoutNotify(4);
    dropdown->SetOptions({"A", "B", "C", "D", "E", "F"});
    EXPECT_EQ(dropdown->Value(), 4);
    // Index 4 is gone, so the value falls back to 0. The caption follows, but no listener is told.
    dropdown->SetOptions({"A", "B"});
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(caption->text, "A");
    EXPECT_TRUE(changes.empty());

    Tap(kHeader);
    dropdown->SetOptions({"X", "Y", "Z"});
    // No frame has run since the options changed, so the old items must already be out of the
    // list.
    ASSERT_TRUE(dropdown->IsOpen());
    EXPECT_EQ(dropdown->List()->GetTransform().ChildCount(), 3) << "an open list shows the new options";
}

TEST_F(DropdownFixture, OpensAboveWhenThereIsNoRoomBelow) {
    auto* rt = dropdown->Owner().GetComponent<RectTransform>();
    rt->anchoredPosition = {100, 1700};  // 1700 to 1800; five items need 500 below
    Tap({300, 1750});
    ASSERT_TRUE(dropdown->IsOpen());
    // Below, the list would end at 1800 + 500 = 2300, past the canvas height of 1920. Its bottom
    // meets the header's top instead, so it starts at 1700 - 500 = 1200.
    ExpectRectNear(dropdown->List()->GetComponent<RectTransform>()->ScreenRect(), {100, 1200, 400, 500});
    Tap({300, 1550});  // the fourth item, counted from the top of the list
    EXPECT_EQ(changes, (std::vector<int>{3}));
    EXPECT_FALSE(dropdown->IsOpen());
}

TEST_F(DropdownFixture, ClosingOrDestroyingTheDropdownTakesTheListWithIt) {
    Tap(kHeader);
    dropdown->Owner().SetActive(false);
    EXPECT_FALSE(dropdown->IsOpen());
    dropdown->Owner().SetActive(true);
    Frame();
    EXPECT_TRUE(HitNames(Item(0)).empty());

    Tap(kHeader);
    ASSERT_TRUE(dropdown->IsOpen());
    scene.Destroy(&dropdown->Owner());
    Frame();
    EXPECT_TRUE(HitNames(Item(0)).empty());
    // This point is outside both header and list, where only the blocker could be hit.
    EXPECT_TRUE(HitNames({900, 1800}).empty()) << "no blocker is left behind";
}

TEST_F(DropdownFixture, NonInteractableDropdownStaysClosed) {
    dropdown->interactable = false;
    Tap(kHeader);
    EXPECT_FALSE(dropdown->IsOpen());
}
