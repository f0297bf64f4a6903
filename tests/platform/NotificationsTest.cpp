/*
 * Exercises the notification schedule and the JSON file that carries it from one run to the next.
 * Channels are declared through Initialize, Schedule then adds entries with rising ids and saves
 * them, and a second Notifications object on the same folder stands for the next run by reading
 * the file back. TakeDue and CancelAll remove entries, and a Batch holds back the writing until
 * the outermost one ends. The file is read at first use and not on construction, so the cases call
 * Pending when they need it loaded.
 */
#include <gtest/gtest.h>

#include "tests/support/CorruptCopies.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/DataFolderLock.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "platform/services/Notifications.h"
#include "support/TempFolder.h"

using Platform::DateTime;
using Platform::LogCapture;
using Platform::Notification;
using Platform::Notifications;
using Platform::PendingNotification;

namespace {

// A mistyped time is reported with its text. EXPECT is used because the ASSERT macros return
// without a value and so do not compile in a function that returns one.
DateTime At(const char* iso) {
    DateTime t;
    EXPECT_TRUE(DateTime::ParseIso(iso, t)) << iso;
    return t;
}

std::vector<Platform::NotificationChannel> TwoChannels() {
    return {{"game", "Game", "Generic"}, {"news", "News", "News feed"}};
}

// Every case gets an empty data folder; "a new run" is a new Notifications reading it.
class NotificationsTest : public ::testing::Test {
protected:

    std::string FilePath() const { return _dir + "/notifications.json"; }
    std::string Read(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The stream is a temporary that closes at the end of the statement, so the whole text is on
    // disk before a Notifications object reads it.
    void WriteFile(const std::string& text) const { std::ofstream(FilePath(), std::ios::binary) << text; }

    static Notification Make(const char* when, const char* title = "t", const char* group = "game") {
        Notification n;
        n.title = title;
        n.body = "b";
        n.group = group;
        n.deliveryTime = At(when);
        return n;
    }
    static std::vector<std::string> Titles(const std::vector<PendingNotification>& list) {
        std::vector<std::string> titles;
        for (const auto& p : list) titles.push_back(p.notification.title);
        return titles;
    }

    Platform::LogCapture _quiet;  // the cases that read the log capture it themselves
    TestSupport::DataFolder _folder{"notifications"};
    // Declared after _folder because members are built in declaration order and this one asks the
    // folder for its path.
    std::string _dir = _folder.Path();
};

}  // namespace

TEST_F(NotificationsTest, NothingIsCreatedOrScheduledBeforeTheChannelsAreDeclared) {
    LogCapture log;
    Notifications facility;
    EXPECT_FALSE(facility.CreateNotification());
    EXPECT_FALSE(facility.Schedule(Make("2026-03-11T10:00")));
    // One warning for each of the two refused calls.
    EXPECT_EQ(log.CountLevel(Platform::Log::Level::Warning), 2);
    facility.Initialize(TwoChannels());
    ASSERT_TRUE(facility.CreateNotification());
    EXPECT_EQ(*facility.CreateNotification(), Notification{}) << "a new notification is blank";
}

TEST_F(NotificationsTest, RefusesAGroupThatIsNoChannelAndAFullSchedule) {
    LogCapture log;
    Notifications facility;
    facility.Initialize(TwoChannels());
    EXPECT_FALSE(facility.Schedule(Make("2026-03-11T10:00", "x", "reminder")));
    EXPECT_TRUE(log.Has("no channel \"reminder\""));
    // The limit counts all channels together: one entry in "game" and one in "news" already fill
    // it.
    facility.SetMaxPending(2);
    EXPECT_TRUE(facility.Schedule(Make("2026-03-11T10:00", "a")));
    EXPECT_TRUE(facility.Schedule(Make("2026-03-12T10:00", "b", "news")));
    EXPECT_FALSE(facility.CreateNotification()) << "a full schedule gives no new notification";
    EXPECT_FALSE(facility.Schedule(Make("2026-03-13T10:00", "c")));
    EXPECT_EQ(Titles(facility.Pending()), (std::vector<std::string>{"a", "b"}));
}

TEST_F(NotificationsTest, TheScheduleSurvivesIntoTheNextRunWithEveryField) {
    std::vector<PendingNotification> scheduled;
    {
        Notifications facility;
        facility.Initialize(TwoChannels());
        // The non-ASCII title here, and the quotes and line break in the body below, must come
        // through the JSON escaping unchanged.
        Notification full = Make("2026-12-31T23:59:59", "Время для головоломки!", "news");
        full.body = "Line \"one\"\nline two";
        full.smallIcon = "icon_small";
        full.largeIcon = "icon_large";
        full.badgeNumber = 3;
        // Schedule gives back the stored entry with its id, so these copies can later be compared
        // with what the next run loads. The second argument sets the reschedule flag.
        scheduled.push_back(*facility.Schedule(full, true));
        scheduled.push_back(*facility.Schedule(Make("2026-03-11T10:00")));
        EXPECT_EQ(scheduled[0].id, 1);
        EXPECT_EQ(scheduled[1].id, 2);
        EXPECT_TRUE(scheduled[0].reschedule);
    }
    Notifications next;
    // Loading needs no declared channels; only creating and scheduling do. The comparison covers
    // whole entries, ids and reschedule flags included.
    EXPECT_EQ(next.Pending(), scheduled);
    for (const auto& entry : std::filesystem::directory_iterator(_dir))
        EXPECT_EQ(entry.path().filename(), "notifications.json") << "no temporary file is left";

    // Ids go on from where the last run stopped, even after everything was cancelled.
    next.Initialize(TwoChannels());
    // Cancelling leaves no entry to derive an id from. The 3 below can only come from a counter
    // kept in the file, as counting on from the highest pending id would start again at 1.
    next.CancelAll();
    Notifications third;
    EXPECT_TRUE(third.Pending().empty());
    third.Initialize(TwoChannels());
    EXPECT_EQ(third.Schedule(Make("2026-03-11T10:00"))->id, 3);
}

TEST_F(NotificationsTest, ABrokenFileIsSetAsideAndTheScheduleStartsEmpty) {
    // Each text fails for a different reason: an empty file, JSON cut short, an array at the top,
    // no pending list, an entry without a delivery time, a 30th of February, an id given as text,
    // and one id used twice. From the third on the JSON itself parses, so the content has to be
    // checked as well.
    const std::string broken[] = {
        "",
        "{\"pending\": [",
        "[]",
        "{\"nextId\": 4}",
        "{\"pending\": [{\"id\": 1, \"title\": \"t\", \"body\": \"b\", \"group\": \"game\"}]}",
        "{\"pending\": [{\"id\": 1, \"title\": \"t\", \"body\": \"b\", \"group\": \"game\", "
        "\"deliveryTime\": \"2026-02-30T10:00:00\"}]}",
        "{\"pending\": [{\"id\": \"1\", \"title\": \"t\", \"body\": \"b\", \"group\": \"game\", "
        "\"deliveryTime\": \"2026-03-11T10:00:00\"}]}",
        "{\"pending\": [{\"id\": 1, \"title\": \"t\", \"body\": \"b\", \"group\": \"game\", "
        "\"deliveryTime\": \"2026-03-11T10:00:00\"}, {\"id\": 1, \"title\": \"t\", \"body\": \"b\", "
        "\"group\": \"game\", \"deliveryTime\": \"2026-03-12T10:00:00\"}]}",
    };
    for (const std::string& text : broken) {
        SCOPED_TRACE(text);
        WriteFile(text);
        LogCapture log;
        Notifications facility;
        // This first use reads the file, which is what logs the single error expected next.
        EXPECT_TRUE(facility.Pending().empty());
        EXPECT_EQ(log.CountLevel(Platform::Log::Level::Error), 1);
        const auto copies = CorruptCopies(FilePath());
        // Copies from earlier rounds stay in the folder, so the list grows with each text and the
        // last entry is taken as this round's copy.
        ASSERT_FALSE(copies.empty());
        EXPECT_TRUE(log.Has("set aside as " + copies.back()));
        EXPECT_EQ(Read(copies.back()), text) << "the broken text is kept as it was";
        // The broken file is moved away and not merely copied, which frees its name for the next
        // save.
        EXPECT_FALSE(std::filesystem::exists(FilePath()));

        facility.Initialize(TwoChannels());
        ASSERT_TRUE(facility.Schedule(Make("2026-03-11T10:00")));
        Notifications next;
        EXPECT_EQ(next.Pending().size(), 1u) << "a fresh schedule replaces the broken one";
        std::filesystem::remove(FilePath());
    }
}

TEST_F(NotificationsTest, TakeDueRemovesWhatHasFallenDueEarliestFirst) {
    Notifications facility;
    facility.Initialize(TwoChannels());
    facility.Schedule(Make("2026-03-11T12:00", "noon"));
    facility.Schedule(Make("2026-03-11T11:00", "eleven"));
    facility.Schedule(Make("2026-03-11T10:00", "ten-first"));
    facility.Schedule(Make("2026-03-12T09:00", "tomorrow"));
    facility.Schedule(Make("2026-03-11T10:00", "ten-second"));

    EXPECT_TRUE(facility.TakeDue(At("2026-03-11T09:59:59")).empty());
    // The entries go in out of time order. Both ten o'clock ones come before eleven, and
    // "ten-first" leads because it was scheduled before "ten-second".
    EXPECT_EQ(Titles(facility.TakeDue(At("2026-03-11T11:00"))),
              (std::vector<std::string>{"ten-first", "ten-second", "eleven"}))
        << "due at the very second counts; equal times keep the order they were scheduled in";
    EXPECT_TRUE(facility.TakeDue(At("2026-03-11T11:00")).empty()) << "each is taken once";
    EXPECT_EQ(Titles(facility.Pending()), (std::vector<std::string>{"noon", "tomorrow"}));

    Notifications next;
    EXPECT_EQ(Titles(next.Pending()), (std::vector<std::string>{"noon", "tomorrow"})) << "taking is saved";
}

TEST_F(NotificationsTest, ABatchWritesOnceWhenItEnds) {
    Notifications facility;
    facility.Initialize(TwoChannels());
    {
        Notifications::Batch batch(facility);
        facility.CancelAll();
        facility.Schedule(Make("2026-03-11T10:00", "a"));
        {
            // The end of a nested batch must not write while the outer one is open. The check for
            // the file comes after this scope closes and would catch that.
            Notifications::Batch inner(facility);
            facility.Schedule(Make("2026-03-12T10:00", "b"));
        }
        EXPECT_FALSE(std::filesystem::exists(FilePath())) << "nothing is written inside the batch";
    }
    // The outer batch has ended by now and saved the result of all three calls at once.
    Notifications next;
    EXPECT_EQ(Titles(next.Pending()), (std::vector<std::string>{"a", "b"}));
}

// The leftovers of a write a kill cut short go at the next start, as the save's do; only the
// folder's holder sweeps (another copy's write may be in flight).
TEST_F(NotificationsTest, TemporariesOfAnInterruptedWriteAreSweptByTheFolderHolder) {
    const std::string stale = FilePath() + ".tmp.Ab12Cd";
    std::ofstream(stale) << "{\"pend";
    // Without the folder lock the load leaves the stray file alone. The same load is repeated
    // below with the lock held, and then the file goes.
    EXPECT_TRUE(Notifications().Pending().empty());  // the file is read at the first use
    EXPECT_TRUE(std::filesystem::exists(stale));
    ASSERT_EQ(Platform::DataFolderLock::Acquire(_dir), Platform::DataFolderLock::Result::Acquired);
    EXPECT_TRUE(Notifications().Pending().empty());
    // The lock is static and would outlast this case, so it is given back here.
    Platform::DataFolderLock::Release();
    EXPECT_FALSE(std::filesystem::exists(stale));
}

TEST_F(NotificationsTest, AnUnwritableFolderIsLoggedAndTheScheduleIsKeptForTheRun) {
    // A plain file stands where a folder is needed, so nothing can be created beneath it. Unlike
    // removed permissions, this also stops a run as root.
    std::ofstream(_dir + "/file") << "x";
    Platform::Storage::SetPersistentDataPath(_dir + "/file/data");
    LogCapture log;
    Notifications facility;
    facility.Initialize(TwoChannels());
    // Scheduling still succeeds when the save fails: the failure is only logged and the entry
    // stays in memory.
    ASSERT_TRUE(facility.Schedule(Make("2026-03-11T10:00")));
    EXPECT_TRUE(log.Has("Notifications: cannot write"));
    EXPECT_EQ(facility.Pending().size(), 1u);
}

TEST_F(NotificationsTest, TheSystemPresenterIsAskedOnlyWhenInstalled) {
    Notifications facility;
    EXPECT_FALSE(facility.PresentBySystem(Make("2026-03-11T10:00")));
    std::vector<std::string> shown;
    facility.SetSystemPresenter([&](const Notification& n) {
        shown.push_back(n.title);
        // The presenter's answer becomes the result of PresentBySystem. Both titles are recorded,
        // so the false for "other" is its reply and not a call that was skipped.
        return n.title == "allowed";
    });
    EXPECT_TRUE(facility.PresentBySystem(Make("2026-03-11T10:00", "allowed")));
    EXPECT_FALSE(facility.PresentBySystem(Make("2026-03-11T10:00", "other")));
    EXPECT_EQ(shown, (std::vector<std::string>{"allowed", "other"}));
}
