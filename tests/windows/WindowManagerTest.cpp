/*
 * Drives the window manager through whole openings and closings, frame by frame, and checks what a
 * caller or player would notice: return values, the stack, the scene's objects, the events and the
 * log. A test makes templates, opens them through the manager, lets time pass and then closes or
 * taps. Templates and shown windows are different pointers throughout: the shown entry of the
 * stack is a copy, a waiting one is the template itself. A closed window's object lives on until
 * the frame ends, so a test runs a frame before it counts what a close has left.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/windows/WindowFixture.h"
#include "windows/OpenWindowButton.h"
#include "platform/ui/Button.h"

using namespace Platform;
using Windows::Window;

namespace {

// Counts a window's open and close events.
struct Events {
    int opens = 0, closes = 0;
    // The handlers keep this object's address, so it must not be copied or moved after Watch and
    // has to outlive the last event. Watching two windows would add their events together.
    void Watch(Window& w) {
        w.OnOpenEvent.Subscribe([this] { ++opens; });
        w.OnCloseEvent.Subscribe([this] { ++closes; });
    }
};

}  // namespace

TEST_F(WindowFixture, StackedOpensWaitInLineAndCloseOpensTheNextInOrder) {
    Window* a = MakeTemplate("A");
    Window* b = MakeTemplate("B");
    Window* c = MakeTemplate("C");
    Window* shownA = Manager().Open(a, false, true);
    ASSERT_NE(shownA, nullptr);
    EXPECT_EQ(Manager().Open(b, false, true), nullptr) << "B waits behind A";
    EXPECT_EQ(Manager().Open(c, false, true), nullptr);
    // A waiting entry holds just a reference to the template; its copy is made when its turn
    // comes.
    EXPECT_EQ(Copies("B"), 0);
    EXPECT_EQ(Manager().Stack(), (std::vector<Window*>{shownA, b, c}));
    EXPECT_EQ(Manager().LastOpened(), c) << "the last entry, even a waiting template";
    Wait(0.5f);

    shownA->Close();
    // No frame has run since the close: the promotion happens inside Close itself, turning [A, b,
    // c] into [copy of B, c].
    std::vector<Window*> stack = Manager().Stack();
    ASSERT_EQ(stack.size(), 2u);
    Window* shownB = stack[0];
    ASSERT_NE(shownB, nullptr);
    EXPECT_EQ(shownB->Owner().Name(), "B");
    EXPECT_FALSE(shownB->Owner().IsPrototype()) << "a copy, not the template";
    EXPECT_EQ(stack[1], c) << "C keeps waiting";
    EXPECT_EQ(shownB->GetTransform().LocalScale().x, 0) << "the next window opens animated";
    EXPECT_NE(shownB->_background.Get(), nullptr);
    Frame();
    EXPECT_EQ(Copies("A"), 0) << "the closed window is destroyed at the end of the frame";

    // B is closed one frame into its growth, so the line must move on without waiting for an
    // opening animation to end.
    shownB->Close();
    ASSERT_EQ(Manager().Stack().size(), 1u);
    EXPECT_EQ(Manager().Stack()[0]->Owner().Name(), "C");
    Manager().Stack()[0]->Close();
    EXPECT_TRUE(Manager().Stack().empty());
    EXPECT_EQ(Manager().LastOpened(), nullptr);
}

TEST_F(WindowFixture, ForcedWindowsOpenAtOnceOutsideTheStack) {
    Window* a = MakeTemplate("A");
    Window* f = MakeTemplate("F");
    Window* shownA = Manager().Open(a, false, true);
    Window* forced = Manager().Open(f, true, true);
    ASSERT_NE(forced, nullptr) << "forced opens ignore the stack";
    // Being absent from the stack is what keeps a forced window from holding up the line or being
    // promoted from it.
    EXPECT_EQ(Manager().Stack(), (std::vector<Window*>{shownA}));
    Events events;
    events.Watch(*forced);
    Wait(0.5f);
    EXPECT_EQ(events.opens, 1);

    forced->Close();
    EXPECT_EQ(events.closes, 1);
    EXPECT_EQ(Manager().Stack(), (std::vector<Window*>{shownA})) << "closing a forced window leaves the stack";
    Frame();
    EXPECT_EQ(Copies("F"), 0);
    // By now the background has become the window's child, and it must be gone along with the
    // window.
    EXPECT_EQ(Copies("F_dark_background"), 0);
}

TEST_F(WindowFixture, UniqueTemplateAnswersItsShownCopyToAForcedOpenButQueuesAStackedOne) {
    Window* u = MakeTemplate("U", {.unique = true});
    Window* shown = Manager().Open(u, false, true);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->UniqueWindowTemplate(), u);

    // The unique check looks for a shown stack entry made from this template, so the forced open
    // gets that window back instead of a second copy.
    EXPECT_EQ(Manager().Open(u, true, true), shown) << "nothing new opens";
    EXPECT_EQ(Copies("U"), 1);

    // An unforced open queues as soon as the stack holds anything, before uniqueness is looked at.
    // The template therefore waits behind its own copy.
    EXPECT_EQ(Manager().Open(u, false, true), nullptr) << "the waiting line comes before the unique check";
    EXPECT_EQ(Manager().Stack(), (std::vector<Window*>{shown, u}));

    Window* plain = MakeTemplate("P");
    Window* first = Manager().Open(plain, true, false);
    Window* second = Manager().Open(plain, true, false);
    EXPECT_NE(first, second) << "templates that are not unique open a copy every time";
    // The link back to the template is set on copies of unique templates alone.
    EXPECT_EQ(first->UniqueWindowTemplate(), nullptr);
}

// The expected course is scale 0 to 1.1 by 0.2 s, then down to 1 by 0.3 s, when the open event
// comes. The background fades in during the first 0.2 s and then moves under the window.
TEST_F(WindowFixture, OpeningTimelineGrowsOvershootsSettlesAndThenRaisesOpen) {
    Window* a = MakeTemplate("A");
    Window* shown = Manager().Open(a, true, true);
    Events events;
    // Subscribing after Open is early enough, since an animated window raises its open event at
    // the end of the animation.
    events.Watch(*shown);
    GameObject* background = shown->_background.Get();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->Name(), "A_dark_background");
    EXPECT_EQ(background->GetTransform().Parent(), shown->GetTransform().Parent());
    // Until the fade ends the background is a sibling of the window; with the window at index 4,
    // for example, it must sit at index 3.
    EXPECT_EQ(background->GetTransform().SiblingIndex() + 1, shown->GetTransform().SiblingIndex())
        << "directly behind the window";
    auto* image = background->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->color.a, 0);
    EXPECT_EQ(shown->GetTransform().LocalScale(), Vec3::Zero());
    EXPECT_EQ(RectTransform::Of(*background).sizeDelta, (Vec2{3000, 4000}));
    EXPECT_EQ(background->GetTransform().LocalPosition().z, 400);

    // Sample every frame: peak, when the background moves under the window, when Open comes.
    float peak = 0, peakAt = -1, reparentAt = -1, openAt = -1;
    // The times start at -1 for "not seen yet", and the checks below keep the first frame at which
    // each thing is true. The loop must run past 0.3 s, or the open event would be missed.
    for (int frame = 1; frame <= 30; ++frame) {
        Frame();
        const float t = static_cast<float>(engine.Time().time);
        const float s = shown->GetTransform().LocalScale().x;
        if (s > peak) {
            peak = s;
            peakAt = t;
        }
        if (reparentAt < 0 && background->GetTransform().Parent() == &shown->GetTransform()) reparentAt = t;
        if (openAt < 0 && events.opens > 0) openAt = t;
        // The limit stays just short of the 0.2 s fade, so that a frame landing on its end, where
        // alpha reaches 0.5, is not tested.
        if (t < 0.19f) {
            EXPECT_LT(image->color.a, 0.5f);
        }
    }
    EXPECT_NEAR(peak, 1.1f, 1e-3f);
    EXPECT_NEAR(peakAt, 0.2f, 0.04f);
    EXPECT_NEAR(reparentAt, 0.2f, 0.04f);
    EXPECT_NEAR(openAt, 0.3f, 0.04f);
    EXPECT_GT(openAt, peakAt);
    EXPECT_EQ(events.opens, 1);
    EXPECT_EQ(shown->GetTransform().LocalScale(), Vec3::One());
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    EXPECT_EQ(background->GetTransform().SiblingIndex(), 0) << "drawn behind the window's content";
    // The move happens while the window is near its 1.1 overshoot, yet the background must end
    // with a plain local scale of 1.
    EXPECT_EQ(background->GetTransform().LocalScale(), Vec3::One());
}

// The background and the open event both belong to the animated path, so skipping the animation
// leaves out both. An authored scale of 0.8 also survives, where an animated open would end at 1.
TEST_F(WindowFixture, WindowOpenedWithoutAnimationKeepsItsScaleAndNeverRaisesOpen) {
    Window* a = MakeTemplate("A", {.scale = 0.8f});
    Window* shown = Manager().Open(a, true, false);
    Events events;
    events.Watch(*shown);
    Wait(1);
    EXPECT_EQ(shown->GetTransform().LocalScale(), Vec3::One() * 0.8f);
    EXPECT_EQ(shown->_background.Get(), nullptr);
    EXPECT_EQ(Copies("A_dark_background"), 0);
    EXPECT_EQ(events.opens, 0);
}

TEST_F(WindowFixture, BackgroundTapClosesOnlyWhenThePanelAllowsIt) {
    struct Case {
        bool closePanel;
        int closes;
    };
    for (Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.closePanel ? "closePanel" : "no closePanel");
        Window* t = MakeTemplate(c.closePanel ? "Loose" : "Sticky", {.closePanel = c.closePanel});
        // The Ref turns false once the window is destroyed, so it can still be tested after the
        // closing tap, when a raw pointer would dangle.
        Ref<Window> shown(Manager().Open(t, true, true));
        Events events;
        events.Watch(*shown);
        Wait(0.5f);
        Tap({540, 960});  // on the window's panel
        EXPECT_EQ(events.closes, 0) << "a tap on the window itself never closes it";
        Tap({100, 100});  // on the dimmed background only
        EXPECT_EQ(events.closes, c.closes);
        EXPECT_EQ(static_cast<bool>(shown), !c.closePanel);
        // A window that ignores the background tap still obeys a direct Close.
        if (shown) shown->Close();
        Frame();
    }
}

TEST_F(WindowFixture, ClosingTwiceIsHarmlessAndLogged) {
    Window* a = MakeTemplate("A");
    Window* b = MakeTemplate("B");
    Window* shown = Manager().Open(a, false, true);
    Manager().Open(b, false, true);
    Events events;
    events.Watch(*shown);
    shown->Close();
    shown->Close();                 // same frame: the object still exists
    Manager().Close(shown);         // and straight to the manager
    EXPECT_EQ(events.closes, 1);
    // Three close calls were made: the first does the work and the other two are each logged and
    // dropped. A repeat that got through would promote a second time or raise the event again.
    EXPECT_EQ(Count(Log::Level::Warning, "already closing"), 2);
    ASSERT_EQ(Manager().Stack().size(), 1u) << "B shows once, nothing else moves up";
    EXPECT_EQ(Manager().Stack()[0]->Owner().Name(), "B");
    Frame();
    EXPECT_EQ(Copies("A"), 0);
    EXPECT_EQ(Copies("B"), 1);
}

TEST_F(WindowFixture, MissingTemplateOrCanvasIsLoggedAndOpensNothing) {
    EXPECT_EQ(Manager().Open(nullptr, true, true), nullptr);
    EXPECT_EQ(Count(Log::Level::Error, "template is missing"), 1);
    Manager().Close(nullptr);
    EXPECT_EQ(Count(Log::Level::Warning, "does not exist"), 1);

    Window* a = MakeTemplate("A");
    scene.Destroy(canvasObject);
    // Destruction takes effect at the end of the frame, so without this the manager could still
    // find the canvas.
    Frame();
    EXPECT_EQ(Manager().Open(a, false, true), nullptr);
    EXPECT_EQ(Count(Log::Level::Error, "no main canvas"), 1);
    EXPECT_TRUE(Manager().Stack().empty()) << "a window that could not open does not block the stack";
}

TEST_F(WindowFixture, CloseAllClosesStackedWindowsDropsWaitingOnesAndLeavesForcedAndTemplates) {
    Window* a = MakeTemplate("A");
    Window* b = MakeTemplate("B");
    Window* f = MakeTemplate("F");
    Window* shown = Manager().Open(a, false, true);
    Manager().Open(b, false, true);
    Window* forced = Manager().Open(f, true, true);
    Events events;
    events.Watch(*shown);
    // Called before any frame has run, while the background is still a sibling of the window.
    // Destroying the window alone would leave it behind, so it has to be removed separately.
    Manager().CloseAll();
    EXPECT_EQ(events.closes, 1);
    EXPECT_TRUE(Manager().Stack().empty());
    Frame();
    EXPECT_EQ(Copies("A"), 0);
    EXPECT_EQ(Copies("A_dark_background"), 0) << "a background still fading in goes with its window";
    EXPECT_EQ(Copies("B"), 0) << "the waiting one never opens";
    EXPECT_FALSE(forced->IsClosing());
    EXPECT_NE(Manager().Open(b, false, true), nullptr) << "the template is untouched and the stack free";
}

TEST_F(WindowFixture, CloseAfterTimeClosesOnceTheTimeIsUp) {
    Window* shown = Manager().Open(MakeTemplate("A"), true, true);
    Events events;
    events.Watch(*shown);
    // The count starts here, alongside the opening animation. The waits stop at 0.95 s and 1.05 s,
    // on either side of the one-second mark, and the last one shows that the close does not
    // repeat.
    shown->CloseAfterTime(1);
    Wait(0.95f);
    EXPECT_EQ(events.closes, 0);
    Wait(0.1f);
    EXPECT_EQ(events.closes, 1);
    Wait(1);
    EXPECT_EQ(events.closes, 1);
    EXPECT_EQ(Count(Log::Level::Warning, "already closing"), 0);
}

TEST_F(WindowFixture, StackedWindowDestroyedWithItsSceneDoesNotShutTheLine) {
    Window* a = MakeTemplate("A");
    Window* b = MakeTemplate("B");
    Window* c = MakeTemplate("C");
    Window* shown = Manager().Open(a, false, true);
    Manager().Open(b, false, true);
    scene.Destroy(&shown->Owner());  // as a scene load does, behind the manager's back
    Frame();
    // This open first clears the lost A and shows B in its place. The null answer therefore means
    // that C waits behind B, not behind a window that is gone.
    EXPECT_EQ(Manager().Open(c, false, true), nullptr);
    std::vector<Window*> stack = Manager().Stack();
    ASSERT_EQ(stack.size(), 2u);
    ASSERT_NE(stack[0], nullptr);
    EXPECT_EQ(stack[0]->Owner().Name(), "B") << "the next waiting window took the lost one's place";
    EXPECT_EQ(stack[1], c);
}

TEST_F(WindowFixture, OpenWindowButtonMakesStackedOpens) {
    Window* a = MakeTemplate("A");
    GameObject* buttonObject = scene.CreateObject("Open", &canvasObject->GetTransform());
    // Kept inactive while it is put together, so that it is enabled with its button and template
    // already in place.
    buttonObject->SetActive(false);
    auto& rect = RectTransform::Of(*buttonObject);
    rect.SetAnchors({0, 0}, {0, 0});
    // With anchors and pivot in the lower left corner and a size of 200, the button spans 0 to 200
    // on both axes and the tap at (100, 100) meets its middle.
    rect.pivot = {0, 0};
    rect.sizeDelta = {200, 200};
    buttonObject->AddComponent<Image>();
    buttonObject->AddComponent<Button>();
    buttonObject->AddComponent<Windows::OpenWindowButton>()->_window.Reset(a);
    buttonObject->SetActive(true);
    Tap({100, 100});
    ASSERT_EQ(Manager().Stack().size(), 1u);
    Window* shown = Manager().Stack()[0];
    EXPECT_EQ(shown->Owner().Name(), "A");
    EXPECT_EQ(Manager().OpenWindows(), (std::vector<Window*>{shown}));
}

TEST_F(WindowFixture, OpenWindowsListsEveryOpenWindowOldestFirst) {
    Window* forced = Manager().Open(MakeTemplate("F"), true, false);
    Window* stacked = Manager().Open(MakeTemplate("S"), false, false);
    Manager().Open(MakeTemplate("W"), false, false);  // waits: not open
    // The order is that of opening, whether forced or stacked. A closing window leaves this list
    // at once, before its object is destroyed.
    EXPECT_EQ(Manager().OpenWindows(), (std::vector<Window*>{forced, stacked}));
    forced->Close();
    EXPECT_EQ(Manager().OpenWindows(), (std::vector<Window*>{stacked}));
}

// The player's back (Esc, the browser's Back) closes the window on top, one per back, as a tap
// beside it would: a window that allows no such tap stays, and so does everything under it.
TEST_F(WindowFixture, BackClosesTheTopWindowOnlyAndOnlyWhereATapBesideItWould) {
    Window* a = MakeTemplate("A");
    Window* sticky = MakeTemplate("Sticky", {.closePanel = false});
    Window* f = MakeTemplate("F");
    // Refs rather than pointers, because each back destroys a window and the test asks afterwards
    // whether it still exists. The forced window opened last and so counts as the top one.
    Ref<Window> shownA(Manager().Open(a, false, true));
    Ref<Window> forced(Manager().Open(f, true, true));
    Wait(0.5f);
    engine.GetInput().QueueBack();
    engine.GetInput().QueueBack();  // two backs: one window each, a frame apart
    Frame();
    EXPECT_FALSE(forced) << "the forced window was on top";
    EXPECT_TRUE(shownA) << "one back, one window";
    Frame();
    EXPECT_FALSE(shownA) << "the second back closed the next";
    Frame();
    EXPECT_EQ(Manager().OpenWindows().size(), 0u);
    EXPECT_FALSE(Manager().CloseTop()) << "no window: nothing to close";

    Ref<Window> kept(Manager().Open(sticky, false, true));
    Wait(0.5f);
    engine.GetInput().QueueBack();
    Wait(0.5f);
    // The back goes the same way as a background tap, and this template refuses that, so the
    // window never begins to close.
    EXPECT_TRUE(kept) << "a window left only by its buttons stays";
    EXPECT_EQ(Count(Platform::Log::Level::Warning, "already closing"), 0);
}
