/*
 * Checks how a notify pop-up shows its message and closes: by its own count, by Back, with two
 * counts running and with no label. The fixture opens a forced copy, gives it a label and a close
 * counter, and calls Init, which starts the two-second count. The tests then step frames and read
 * the counter, the log and the number of live copies.
 */
#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "tests/windows/WindowFixture.h"
#include "windows/PopUpNotifyWindow.h"

using namespace Platform;
using Windows::PopUpNotifyWindow;

namespace {

struct PopUpFixture : WindowFixture {
    PopUpNotifyWindow* popUp = nullptr;
    Text* label = nullptr;
    int closes = 0;

    void Open(const std::string& text) {
        auto* tmpl = MakeTemplate<PopUpNotifyWindow>("PopUp");
        auto* shown = Manager().Open(tmpl, true, true);
        popUp = dynamic_cast<PopUpNotifyWindow*>(shown);
        // A failed ASSERT leaves only Open, not the test that called it.
        ASSERT_NE(popUp, nullptr);
        label = popUp->Owner().GetComponentInChildren<Text>();
        if (!label) label = popUp->Owner().AddComponent<Text>();
        // The label must be in place before Init, which writes the text at once.
        popUp->_notifyTmp.Reset(label);
        popUp->OnCloseEvent.Subscribe([this] { ++closes; });
        popUp->Init(text);
    }
    bool Gone() const { return Copies("PopUp") == 0; }
};

}  // namespace

TEST_F(PopUpFixture, UntouchedPopUpShowsItsTextAndClosesTwoSecondsAfterInit) {
    Open("No video right now");
    EXPECT_EQ(label->text, "No video right now");
    // 1.95 s is 117 frames and the next 0.1 s is 6, so the checks stand at 1.95 s and 2.05 s,
    // either side of the limit.
    Wait(1.95f);
    EXPECT_EQ(closes, 0);
    Wait(0.1f);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(Gone());
    Wait(2);
    EXPECT_EQ(closes, 1);
}

TEST_F(PopUpFixture, BackClosesAtOnceAndTheCountEndsWithTheWindow) {
    Open("Hello");
    Wait(1);
    popUp->Back();
    EXPECT_EQ(closes, 1);
    // Runs to three seconds after Init, past the point where the count would have ended.
    Wait(2);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Count(Log::Level::Warning, "already closing"), 0) << "the pending count never fires";
}

TEST_F(PopUpFixture, SecondInitReplacesTheTextAndTheEarlierCountStillCloses) {
    Open("first");
    Wait(1);
    popUp->Init("second");
    EXPECT_EQ(label->text, "second");
    Wait(1.05f);  // the first count ends two seconds after the first Init
    EXPECT_EQ(closes, 1);
    Wait(1.5f);   // past the second count's end: the window is gone, so is its count
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Count(Log::Level::Warning, "already closing"), 0);
}

TEST_F(PopUpFixture, PopUpWithoutLabelStillClosesAndSaysWhy) {
    auto* shown = dynamic_cast<PopUpNotifyWindow*>(Manager().Open(MakeTemplate<PopUpNotifyWindow>("PopUp"), true, true));
    ASSERT_NE(shown, nullptr);
    shown->Init("lost");
    EXPECT_EQ(Count(Log::Level::Warning, "no label"), 1);
    // Repaint starts the count whether or not it found a label.
    Wait(2.1f);
    EXPECT_TRUE(Gone());
}
