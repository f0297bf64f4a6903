/*
 * Runs the reminder toasts against a notification facility and a simulated clock, frame by frame.
 * The tests schedule notifications, advance the clock and the toasts together, and compare what
 * OnToastEvent delivered into _shown. SetUp subscribes before anything is scheduled, and TearDown
 * returns the process-wide clock to real time so that later tests are not left with a simulated
 * one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engagement/NotificationToasts.h"
#include "platform/Clock.h"
#include "platform/Storage.h"
#include "platform/services/Notifications.h"
#include "support/TempFolder.h"

using Notifications::NotificationToasts;
using Platform::Clock;
using Platform::DateTime;

namespace {

DateTime At(const char* iso) {
    DateTime t;
    EXPECT_TRUE(DateTime::ParseIso(iso, t)) << iso;
    return t;
}

class PushToastsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Half past the second, so the checks never fall on a second's boundary.
        Clock::Set(At("2026-03-11T14:59:58"));
        Clock::Advance(0.5);
        _facility.Initialize({{"game", "Game", "Generic"}});
        _toasts.OnToastEvent.Subscribe(
            [this](const std::string& title, const std::string& body) { _shown.emplace_back(title, body); });
    }
    void TearDown() override {
        Clock::UseRealTime();
    }

    void Add(const char* when, const char* title) {
        Platform::Notification n;
        n.title = title;
        n.body = std::string(title) + " body";
        n.group = "game";
        n.deliveryTime = At(when);
        _facility.Schedule(n);
    }
    // Frames of 1/60 s: the game clock and the toasts advance together, as in the frame loop.
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            Clock::Advance(1.0 / 60);
            _toasts.Tick(1.0f / 60);
        }
    }

    TestSupport::DataFolder _folder{"toasts"};
    std::string _dir = _folder.Path();
    Platform::Notifications _facility;
    // Declared after _facility because it is constructed from it; members are destroyed in reverse
    // order, so the facility also outlives the toasts.
    NotificationToasts _toasts{_facility};
    std::vector<std::pair<std::string, std::string>> _shown;
};

}  // namespace

TEST_F(PushToastsTest, DueRemindersBecomeToastsOnceAtTheNextWholeSecondCheck) {
    Add("2026-03-11T15:00:05", "later");
    Add("2026-03-11T14:59:59", "soon");
    Add("2026-03-11T14:59:59", "soon-too");
    // After 59 frames the clock stands at about 14:59:59.48, past the due time of both early
    // reminders, so only the missing check holds them back.
    RunFrames(59);
    EXPECT_TRUE(_shown.empty()) << "no check before a second of game time has passed";
    RunFrames(1);
    using Shown = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(_shown, (Shown{{"soon", "soon body"}, {"soon-too", "soon-too body"}}));
    // The first check fell at 14:59:59.5, so five more seconds end at 15:00:04.5, half a second
    // before "later" is due.
    RunFrames(60 * 5);
    EXPECT_EQ(_shown.size(), 2u) << "15:00:05 is not reached before the fifth check after";
    RunFrames(60 * 2);
    EXPECT_EQ(_shown, (Shown{{"soon", "soon body"}, {"soon-too", "soon-too body"}, {"later", "later body"}}));
    EXPECT_TRUE(_facility.Pending().empty());
}

TEST_F(PushToastsTest, ALongFrameChecksOnceAndTheSystemPresenterComesFirst) {
    Add("2026-03-11T14:59:59", "shown-by-system");
    Add("2026-03-11T15:00:00", "toast");
    std::vector<std::string> bySystem;
    _facility.SetSystemPresenter([&](const Platform::Notification& n) {
        bySystem.push_back(n.title);
        return n.title == "shown-by-system";
    });
    // Clock and toasts jump together to 15:00:28.5. Both reminders are overdue, and the
    // presenter's single record of each title shows that one check ran rather than thirty.
    Clock::Advance(30);
    _toasts.Tick(30);
    EXPECT_EQ(bySystem, (std::vector<std::string>{"shown-by-system", "toast"}));
    ASSERT_EQ(_shown.size(), 1u);
    EXPECT_EQ(_shown[0].first, "toast");
    // Already overdue when scheduled, so its toast depends on nothing but the next check, a full
    // 60 frames away.
    Add("2026-03-11T15:00:00", "next");
    RunFrames(59);
    EXPECT_EQ(_shown.size(), 1u) << "the long frame's surplus is not carried into the next check";
    RunFrames(1);
    EXPECT_EQ(_shown.size(), 2u);
}
