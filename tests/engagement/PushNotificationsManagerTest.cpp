/*
 * Checks how the manager turns one stored hour into fourteen daily reminders, starting tomorrow,
 * and how that schedule holds up through restarts, switching off, scene loads and a full facility.
 * The fixture fixes the clock, Start() hands the manager its facility, config and hour, and a
 * single engine frame then runs the manager's own start, where the scheduling is done. The
 * facility keeps its pending list in a file in the test's data folder, so a second facility built
 * later shows what really got stored.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engagement/PushConfig.h"
#include "engagement/PushNotificationsManager.h"
#include "localization/LocalizationSystem.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Storage.h"
#include "platform/services/Notifications.h"
#include "support/TempFolder.h"

using Localization::LocalizationSystem;
using Notifications::PushConfig;
using Notifications::PushNotificationsManager;
using Platform::DateTime;

namespace {

constexpr float Frame = 1.0f / 60;

// A text that does not parse is reported with its value, but the test carries on.
DateTime At(const char* iso) {
    DateTime t;
    EXPECT_TRUE(DateTime::ParseIso(iso, t)) << iso;
    return t;
}

// Keeps the facility's own order, so comparing with TwoWeeksAt() checks the order of the reminders
// as well as their times.
std::vector<std::string> DeliveryTimes(Platform::Notifications& facility) {
    std::vector<std::string> times;
    for (const auto& p : facility.Pending()) times.push_back(p.notification.deliveryTime.ToIso());
    return times;
}

// The two weeks after `day` at `hour`, as ISO texts.
std::vector<std::string> TwoWeeksAt(const char* day, int hour) {
    std::vector<std::string> times;
    // Counting starts at 1, which leaves `day` itself out: "2026-03-10" at 15 gives 2026-03-11
    // 15:00 up to 2026-03-24 15:00. `day` carries no time, so the hour is added to midnight.
    for (int offset = 1; offset <= 14; ++offset)
        times.push_back(At(day).AddDays(offset).AddSeconds(hour * 3600).ToIso());
    return times;
}

// Stands in for the game controller: copies the saved hour and switch into the manager when it
// starts, the way the controller does, and saves when asked.
class ControllerProbe : public Platform::Component {
public:
    int savedHour = 0;
    bool savedEnable = true;
    int saves = 0;
    // No hour the tests use, so a save that never came cannot look like a right one.
    int hourAtSave = -100;

protected:
    void Start() override {
        auto* manager = PushNotificationsManager::Instance();
        manager->SetHourForSendPush(savedHour);
        PushNotificationsManager::SetPushesEnable(savedEnable);
        // Reads the hour inside the callback, because what matters is its value at the moment the
        // save is asked for, not at the end of the frame.
        manager->SaveRequested.Subscribe([this, manager] {
            ++saves;
            hourAtSave = manager->HourForSendPush();
        });
    }
};

class PushNotificationsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set while no engine exists yet, so it is the time that each engine made later begins
        // with. 08:30 lies before the reminder hours, which lets the tests show that today is
        // skipped even when its hour is still to come.
        Platform::Clock::Set(At("2026-03-10T08:30:00"));
        LocalizationSystem::Reset();
        LocalizationSystem::SetLanguage(LocalizationSystem::Language::English);
        PushNotificationsManager::SetPushesEnable(true);
        _engine = std::make_unique<Platform::Engine>();
        _facility = std::make_unique<Platform::Notifications>();
    }
    void TearDown() override {
        // The engine goes before the facility, because its manager was given a plain pointer to
        // it.
        _engine.reset();
        PushNotificationsManager::SetPushesEnable(true);
        LocalizationSystem::Reset();
        Platform::Clock::UseRealTime();
    }

    // The manager as the scene sets it up, started with a stored hour.
    PushNotificationsManager* Start(int hour) {
        // Everything is handed over before the frame, since that frame runs the manager's start
        // and schedules at once. An hour of -1 stands for none chosen yet.
        PushNotificationsManager* manager = PushNotificationsManager::Instance();
        manager->_gameNotificationsManager = _facility.get();
        manager->_pushConfig = &_config;
        manager->SetHourForSendPush(hour);
        _engine->Frame(Frame);
        return manager;
    }
    // A new process on the same data folder: a new engine and a facility that reads the file.
    void NewRun() {
        // Same order as in TearDown: the old manager must be gone before the facility it points to
        // is replaced. Pointers to the old manager are dead after this call, so fetch Instance()
        // again.
        _engine.reset();
        _engine = std::make_unique<Platform::Engine>();
        _facility = std::make_unique<Platform::Notifications>();
    }

    Platform::LogCapture _quiet;  // the cases that read the log capture it themselves
    std::unique_ptr<Platform::Engine> _engine;
    std::unique_ptr<Platform::Notifications> _facility;
    PushConfig _config;
    // Made together with the fixture object, so the folder is in place before SetUp builds the
    // first facility.
    TestSupport::DataFolder _folder{"push"};
    std::string _dir = _folder.Path();
};

}  // namespace

TEST_F(PushNotificationsManagerTest, StartSchedulesTwoWeeksAtTheReminderHourAndNoneToday) {
    Platform::LogCapture log;
    Start(15);
    // It is 08:30, so 15:00 today is still ahead, yet the list begins tomorrow.
    EXPECT_EQ(DeliveryTimes(*_facility), TwoWeeksAt("2026-03-10", 15));
    for (const auto& p : _facility->Pending()) {
        EXPECT_EQ(p.notification.title, "Time for a puzzle!");
        EXPECT_EQ(p.notification.body, "A new level is waiting for you. Can you keep it balanced?");
        EXPECT_EQ(p.notification.group, "game_channel0");
        EXPECT_FALSE(p.notification.badgeNumber);
        EXPECT_EQ(p.notification.smallIcon, "");
        EXPECT_EQ(p.notification.largeIcon, "");
        EXPECT_FALSE(p.reschedule);
    }
    EXPECT_EQ(log.CountContaining("Push scheduled to "), 14);
    EXPECT_EQ(log.Count("Push scheduled to 2026-03-11 15:00:00"), 1);
    EXPECT_EQ(log.Count("Push scheduled to 2026-03-24 15:00:00"), 1);
}

TEST_F(PushNotificationsManagerTest, RegistersTheThreeChannelsInOrder) {
    Start(15);
    const auto& channels = _facility->Channels();
    ASSERT_EQ(channels.size(), 3u);
    // The order is that of registration, not of the numbers in the ids: channel 2 comes before
    // channel 1.
    const char* expected[][3] = {
        {"game_channel0", "Default Game Channel", "Generic notifications"},
        {"news_channel2", "News Channel", "News feed notifications"},
        {"reminder_channel1", "Reminder Channel", "Reminder notifications"},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(channels[i].id, expected[i][0]);
        EXPECT_EQ(channels[i].name, expected[i][1]);
        EXPECT_EQ(channels[i].description, expected[i][2]);
        EXPECT_TRUE(channels[i].showsBadge);
        EXPECT_TRUE(channels[i].vibrates);
        EXPECT_FALSE(channels[i].lights);
        EXPECT_EQ(channels[i].importance, Platform::NotificationImportance::Default);
    }
}

TEST_F(PushNotificationsManagerTest, HoursOutsideElevenToTwentyTwoComeAtTen) {
    // The pairs sit on both edges: 11 and 22 are the first and last hours kept, while 23 and the
    // unset -1 fall back to 10.
    const std::pair<int, int> cases[] = {{0, 10}, {9, 10}, {10, 10}, {11, 11}, {15, 15}, {22, 22}, {23, 10}, {-1, 10}};
    PushNotificationsManager* manager = Start(15);
    for (auto [stored, used] : cases) {
        SCOPED_TRACE(stored);
        manager->SetHourForSendPush(stored);
        manager->SetWeekPushes();
        // Each round finds fourteen times and not a growing pile, so SetWeekPushes() replaces the
        // earlier schedule.
        EXPECT_EQ(DeliveryTimes(*_facility), TwoWeeksAt("2026-03-10", used));
        EXPECT_EQ(PushNotificationsManager::ReminderHour(stored), used);
    }
}

TEST_F(PushNotificationsManagerTest, SwitchingOffCancelsEverythingAndOnSchedulesAnew) {
    PushNotificationsManager* manager = Start(15);
    ASSERT_EQ(_facility->Pending().size(), 14u);
    Platform::LogCapture log;
    PushNotificationsManager::SetPushesEnable(false);
    // Changing the switch is followed by ManageNotifications(), the call that brings the schedule
    // in line with it.
    manager->ManageNotifications();
    EXPECT_TRUE(_facility->Pending().empty());
    EXPECT_EQ(log.CountContaining("Push scheduled"), 0);
    Platform::Notifications fromFile;
    EXPECT_TRUE(fromFile.Pending().empty()) << "the cancellation reached the file";

    Platform::Clock::Set(At("2026-03-12T19:00:00"));
    PushNotificationsManager::SetPushesEnable(true);
    manager->ManageNotifications();
    // The hour 15 given at the start is still in use, and the days now count from the new date: 13
    // to 26 March.
    EXPECT_EQ(DeliveryTimes(*_facility), TwoWeeksAt("2026-03-12", 15));
}

TEST_F(PushNotificationsManagerTest, TwoStartsOnOneDayLeaveFourteen) {
    Start(15);
    Platform::Clock::Set(At("2026-03-10T21:45:00"));
    NewRun();
    ASSERT_EQ(_facility->Pending().size(), 14u) << "the second run sees the first run's schedule";
    Start(15);
    // The second start replaces what it found in the file; adding to it would leave 28.
    EXPECT_EQ(DeliveryTimes(*_facility), TwoWeeksAt("2026-03-10", 15));
    Platform::Notifications fromFile;
    EXPECT_EQ(fromFile.Pending().size(), 14u);
}

TEST_F(PushNotificationsManagerTest, SwitchedOffAtStartSchedulesNothing) {
    // The manager has not started yet, so the channels are registered by hand before a reminder is
    // scheduled in one of them.
    _facility->Initialize(PushNotificationsManager::Channels());
    Platform::Notification left;
    left.group = "game_channel0";
    left.deliveryTime = At("2026-03-11T10:00:00");
    _facility->Schedule(left);
    PushNotificationsManager::SetPushesEnable(false);
    // Being switched off does not mean doing nothing: the start still has to clear what is
    // pending.
    Start(15);
    EXPECT_TRUE(_facility->Pending().empty()) << "an older run's reminders are cancelled too";
}

TEST_F(PushNotificationsManagerTest, TheFirstStartTakesTheLocalHourAndAsksForASave) {
    const std::pair<const char*, int> cases[] = {{"2026-03-10T08:30:00", 8}, {"2026-03-10T16:05:00", 16}};
    for (auto [now, hour] : cases) {
        SCOPED_TRACE(now);
        // The run is renewed before the clock is set, because a time set earlier would stay with
        // the old engine.
        NewRun();
        Platform::Clock::Set(At(now));  // the new run's clock
        PushNotificationsManager* manager = PushNotificationsManager::Instance();
        int saves = 0;
        // Subscribed ahead of Start(), since the save is asked for during its frame and a later
        // subscriber would miss it.
        manager->SaveRequested.Subscribe([&] { ++saves; });
        Start(-1);
        EXPECT_EQ(manager->HourForSendPush(), hour);
        EXPECT_EQ(saves, 1);
        // The hour kept and the hour used can differ: 8 is stored as 8 but reminds at 10, while 16
        // is both stored and used.
        EXPECT_EQ(DeliveryTimes(*_facility), TwoWeeksAt("2026-03-10", PushNotificationsManager::ReminderHour(hour)));
    }
    // Once chosen, the hour stays: a later start neither changes it nor saves.
    NewRun();
    // The clock says 20 and the stored hour is 16, so taking the local hour again would be
    // noticed.
    Platform::Clock::Set(At("2026-03-11T20:00:00"));
    PushNotificationsManager* manager = PushNotificationsManager::Instance();
    int saves = 0;
    manager->SaveRequested.Subscribe([&] { ++saves; });
    Start(16);
    EXPECT_EQ(manager->HourForSendPush(), 16);
    EXPECT_EQ(saves, 0);
}

TEST_F(PushNotificationsManagerTest, TheControllersCopiesCountWhicheverStartsFirst) {
    // The manager exists before the controller and both start in the same frame: the start's
    // work still sees the saved hour (none yet) and the saved switch.
    struct Case {
        bool managerFirst;
        bool enable;
    };
    // Both starting orders are tried with pushes on; the switched-off case runs with the manager
    // made first.
    for (Case c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(testing::Message() << c.managerFirst << c.enable);
        NewRun();
        auto makeController = [&] {
            auto* probe = _engine->GetScene().CreateObject("GameController")->AddComponent<ControllerProbe>();
            probe->savedHour = -1;
            probe->savedEnable = c.enable;
            return probe;
        };
        ControllerProbe* probe = nullptr;
        if (!c.managerFirst) probe = makeController();
        PushNotificationsManager* manager = PushNotificationsManager::Instance();
        // Wired by hand and not through Start(), which would set the hour itself and hide whether
        // the controller's copy arrived in time.
        manager->_gameNotificationsManager = _facility.get();
        manager->_pushConfig = &_config;
        if (c.managerFirst) probe = makeController();
        _engine->Frame(Frame);
        // The probe handed over -1, so 8 comes from the 08:30 clock. This holds with pushes off
        // too: the hour is chosen and saved all the same.
        EXPECT_EQ(manager->HourForSendPush(), 8);
        EXPECT_EQ(probe->saves, 1);
        EXPECT_EQ(probe->hourAtSave, 8) << "the hour is set before the save is asked for";
        // The case before the switched-off one leaves fourteen reminders in the file, so 0 here
        // means they were cancelled.
        EXPECT_EQ(_facility->Pending().size(), c.enable ? 14u : 0u);
    }
}

TEST_F(PushNotificationsManagerTest, ADayTheFacilityGivesNoNotificationForIsSkippedSilently) {
    // Room for ten of the fourteen days, so the last four get no notification.
    _facility->SetMaxPending(10);
    Platform::LogCapture log;
    Start(15);
    EXPECT_EQ(_facility->Pending().size(), 10u);
    EXPECT_EQ(log.CountContaining("Push scheduled to "), 10) << "only what was scheduled is reported";
}

TEST_F(PushNotificationsManagerTest, SendNotificationFillsEveryFieldItIsGiven) {
    PushNotificationsManager* manager = Start(15);
    // Clears the fourteen from the start, so that Pending()[0] below is the one sent here.
    _facility->CancelAll();
    // Title and body are passed as text keys and looked up on the way; the group, icons and times
    // go through as given.
    manager->SendNotification("push_title", "no_such_key", At("2026-04-01T09:15:00"), 7, true, "news_channel2",
                              "small", "large");
    ASSERT_EQ(_facility->Pending().size(), 1u);
    const Platform::PendingNotification& p = _facility->Pending()[0];
    EXPECT_EQ(p.notification.title, "Time for a puzzle!");
    EXPECT_EQ(p.notification.body, "no_such_key") << "a key without text shows as itself";
    EXPECT_EQ(p.notification.group, "news_channel2");
    EXPECT_EQ(p.notification.deliveryTime, At("2026-04-01T09:15:00"));
    EXPECT_EQ(p.notification.smallIcon, "small");
    EXPECT_EQ(p.notification.largeIcon, "large");
    EXPECT_EQ(p.notification.badgeNumber, 7);
    EXPECT_TRUE(p.reschedule);
}

TEST_F(PushNotificationsManagerTest, TextsFollowTheLanguageAndTheConfigsKeys) {
    // Chosen before Start(), because the finished text is stored in each notification when it is
    // scheduled.
    LocalizationSystem::SetLanguage(LocalizationSystem::Language::German);
    // Only the title key changes; the body keeps the config's default key, so each text is seen to
    // follow its own key.
    _config.keyTitle = "reminder_toast_title";
    Start(15);
    ASSERT_FALSE(_facility->Pending().empty());
    EXPECT_EQ(_facility->Pending()[0].notification.title, "Erinnerung");
    EXPECT_EQ(_facility->Pending()[0].notification.body,
              "Ein neues Level wartet auf dich. Bringst du alles ins Gleichgewicht?");
}

TEST_F(PushNotificationsManagerTest, SurvivesSceneLoadsAndStartsItsWorkOnce) {
    _engine->GetScene().RegisterScene("Game", [](Platform::Scene&) {});
    PushNotificationsManager* manager = Start(15);
    // Captured after the first start, so a push reported from here on would mean the work was done
    // a second time.
    Platform::LogCapture log;
    _engine->GetScene().LoadScene("Game");
    _engine->Frame(Frame);
    _engine->Frame(Frame);
    EXPECT_EQ(PushNotificationsManager::Instance(), manager);
    EXPECT_EQ(log.CountContaining("Push scheduled"), 0);
    EXPECT_EQ(_facility->Pending().size(), 14u);
}

TEST_F(PushNotificationsManagerTest, ACopyBesideTheInstanceRemovesItself) {
    PushNotificationsManager* manager = Start(15);
    Platform::GameObject* copy = _engine->GetScene().CreateObject("Copy");
    copy->AddComponent<PushNotificationsManager>();
    // The reference turns false once the object is destroyed, so the test can ask about the copy
    // without touching a dead pointer.
    Platform::Ref<Platform::GameObject> ref(copy);
    Platform::LogCapture log;
    _engine->Frame(Frame);
    _engine->Frame(Frame);
    EXPECT_FALSE(ref);
    EXPECT_EQ(PushNotificationsManager::Instance(), manager);
    EXPECT_EQ(log.CountContaining("Push scheduled"), 0) << "the copy scheduled nothing";
}

TEST_F(PushNotificationsManagerTest, WithoutAFacilityOrConfigItUsesItsOwnAndTheDefaults) {
    Platform::LogCapture log;
    // Start() is left out on purpose, as it would supply the facility and the config; the
    // fixture's own _facility plays no part here.
    PushNotificationsManager* manager = PushNotificationsManager::Instance();
    manager->SetHourForSendPush(12);
    _engine->Frame(Frame);
    EXPECT_TRUE(log.Has("no push config set"));
    ASSERT_EQ(manager->Facility().Pending().size(), 14u);
    EXPECT_EQ(manager->Facility().Pending()[0].notification.title, "Time for a puzzle!");
    // The manager's own facility writes to the same file, so a fresh one reads the identical
    // schedule.
    Platform::Notifications fromFile;
    EXPECT_EQ(DeliveryTimes(fromFile), TwoWeeksAt("2026-03-10", 12));
}
