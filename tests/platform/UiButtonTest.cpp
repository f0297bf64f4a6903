/*
 * Checks which pointer sequences on a button count as a click, and what happens to a press when
 * things change midway. The tests place buttons on the fixture's canvas, queue pointer events that
 * take effect in the next frame, and read counters bumped by the buttons' listeners. The canvas
 * system holds the pressed button from press to release, so several tests lock, deactivate or
 * destroy it in that gap.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "tests/platform/UiFixture.h"

using namespace Platform;

namespace {

// Pointer steps, each taking one frame.
struct Step {
    enum Kind { Down, Move, Up, Cancel } kind;
    Vec2 at{};
};

struct ClickCase {
    const char* name;
    std::vector<Step> steps;
    int clicksA, clicksB;
};

// With A at x 0 to 200 and B at x 600 to 800, both 200 high, kA and kB are their centres and kOff
// lies far below both.
constexpr Vec2 kA{100, 100}, kB{700, 100}, kOff{400, 1500};

const ClickCase kClickCases[] = {
    {"tap", {{Step::Down, kA}, {Step::Up}}, 1, 0},
    {"released beside", {{Step::Down, kA}, {Step::Move, kOff}, {Step::Up}}, 0, 0},
    {"released over another button", {{Step::Down, kA}, {Step::Move, kB}, {Step::Up}}, 0, 0},
    {"slid onto the button", {{Step::Down, kOff}, {Step::Move, kA}, {Step::Up}}, 0, 0},
    {"left and came back", {{Step::Down, kA}, {Step::Move, kOff}, {Step::Move, kA}, {Step::Up}}, 1, 0},
    {"touch cancelled", {{Step::Down, kA}, {Step::Cancel}}, 0, 0},
    {"moved within", {{Step::Down, kA}, {Step::Move, {150, 150}}, {Step::Up}}, 1, 0},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ClickCase; failures then show the case name instead of raw bytes.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

class ButtonClick : public UiFixture, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClick, ClicksOnlyWhenReleasedOverTheButtonItWasPressedOn) {
    int a = 0, b = 0;
    ButtonAt(canvasObject, "A", {0, 0, 200, 200}, &a);
    ButtonAt(canvasObject, "B", {600, 0, 200, 200}, &b);
    for (const Step& s : GetParam().steps) {
        // One event is queued per step and handled by the frame below, so press and release never
        // share a frame.
        if (s.kind == Step::Down) input.QueueDown(s.at);
        if (s.kind == Step::Move) input.QueueMove(s.at);
        if (s.kind == Step::Up) input.QueueUp();
        if (s.kind == Step::Cancel) input.QueueCancel();
        Frame();
    }
    EXPECT_EQ(a, GetParam().clicksA);
    EXPECT_EQ(b, GetParam().clicksB);
    EXPECT_EQ(ui.PressedButton(), nullptr) << "every press ends with the release";
}

// GoogleTest takes only letters, digits and underscores in these names, so "touch cancelled"
// becomes touch_cancelled.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonClick, ::testing::ValuesIn(kClickCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (ch == ' ') ch = '_';
    return n;
});

TEST_F(UiFixture, PressedLookLastsWhileHeldOverTheButton) {
    Button* button = ButtonAt(canvasObject, "A", {0, 0, 200, 200}, nullptr);
    EXPECT_FALSE(button->IsPressed());
    Down(kA);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(ui.PressedButton(), button);
    // Sliding off only drops the pressed look; the press itself is kept, or the move back could
    // not restore it.
    Move(kOff);
    EXPECT_FALSE(button->IsPressed());
    Move(kA);
    EXPECT_TRUE(button->IsPressed());
    Up();
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(UiFixture, NonInteractableButtonTakesThePressButDoesNothing) {
    int clicks = 0, under = 0;
    ButtonAt(canvasObject, "under", {0, 0, 200, 200}, &under);
    // Made after the other button at the same place, so it is the later sibling and lies on top.
    Button* button = ButtonAt(canvasObject, "A", {0, 0, 200, 200}, &clicks);
    button->interactable = false;
    Down(kA);
    EXPECT_TRUE(input.PressConsumed()) << "the interface is under the pointer";
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(ui.PressedButton(), nullptr);
    button->interactable = true;  // becoming interactable mid-press does not make it a click
    Up();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(under, 0) << "the press does not fall through to the button below";

    Tap(kA);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, CanvasGroupThatIsNotInteractableLocksItsButtons) {
    int clicks = 0;
    GameObject* hud = Place(canvasObject, "hud", {0, 0, 1080, 400});
    auto* group = hud->AddComponent<CanvasGroup>();
    Button* button = ButtonAt(hud, "restart", {0, 0, 200, 200}, &clicks);
    group->interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    Tap(kA);
    EXPECT_EQ(clicks, 0);
    button->Click();
    EXPECT_EQ(clicks, 0) << "a direct click obeys the same rule";
    group->interactable = true;
    Tap(kA);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, ButtonLockedOrDisabledDuringThePressDoesNotClick) {
    int clicks = 0;
    Button* button = ButtonAt(canvasObject, "A", {0, 0, 200, 200}, &clicks);
    Down(kA);
    // The release checks the state again: being interactable at the press is not enough.
    button->interactable = false;
    Up();
    EXPECT_EQ(clicks, 0);

    button->interactable = true;
    Down(kA);
    // Both switches happen without a frame between them, so the button is active again at the
    // release; the press has to be dropped by the deactivation itself.
    button->Owner().SetActive(false);
    button->Owner().SetActive(true);
    Up();
    EXPECT_EQ(clicks, 0) << "a press interrupted by deactivation is over";
}

TEST_F(UiFixture, ButtonDestroyedDuringThePressIsForgotten) {
    int clicks = 0;
    Button* button = ButtonAt(canvasObject, "A", {0, 0, 200, 200}, &clicks);
    Down(kA);
    scene.Destroy(&button->Owner());
    Frame();
    EXPECT_EQ(ui.PressedButton(), nullptr);
    Up();
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiFixture, PressOnAChildGoesToTheNearestButtonAbove) {
    int clicks = 0;
    Button* button = ButtonAt(canvasObject, "play", {0, 0, 400, 200}, &clicks);
    Panel(&button->Owner(), "icon", {20, 20, 100, 100});
    GameObject* caption = Place(&button->Owner(), "caption", {0, 0, 400, 200});
    caption->AddComponent<Text>("Play");
    Tap({50, 50});  // on the icon
    Tap({300, 150});  // on the caption, which lets the press through to the button's image
    EXPECT_EQ(clicks, 2);

    // A disabled button component is passed over; the press goes further up.
    int outer = 0;
    // The outer button covers (0, 400) to (400, 800) and the inner one its top-left 100x100, so
    // the tap at (50, 450) lands on the inner image first.
    Button* parent = ButtonAt(canvasObject, "outer", {0, 400, 400, 400}, &outer);
    Button* inner = ButtonAt(&parent->Owner(), "inner", {0, 0, 100, 100}, nullptr);
    inner->SetEnabled(false);
    Tap({50, 450});
    EXPECT_EQ(outer, 1);
}

TEST_F(UiFixture, ListenerMayDestroyTheButtonItClicked) {
    int clicks = 0;
    Button* button = ButtonAt(canvasObject, "close", {0, 0, 200, 200}, &clicks);
    // Destroys the object while its own click event is still being raised; the count must still
    // reach 1.
    button->OnClick.Subscribe([this, button] { scene.Destroy(&button->Owner()); });
    Tap(kA);
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scene.Find("close"), nullptr);
    Down(kA);
    EXPECT_FALSE(input.PressConsumed()) << "nothing of the interface is left there";
    Up();
}
