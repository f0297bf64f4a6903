/*
 * Plays wins through the game scene to pin down when the rate prompt opens, when it stays away and
 * what survives a restart. Wins raise the controller's counter, the third one opens the window,
 * and Later stores a date through SaveManagerSafe that decides whether later wins count. A test
 * that restarts the game must reset the store before it boots again, or it would not be reading
 * back what was written. RateAppTamper also edits the settings file between the write and the next
 * start.
 */
#include <fstream>
#include <sstream>
#include <string>

#include "engagement/RateAppFixture.h"
#include "persistence/SaveManager.h"

namespace {

using Platform::Clock;
using Platform::DateTime;

// The day on which the tests expect the game to run: an answer given after Boot must be stored as
// Day.Date(), the date without its time.
const DateTime Day{2026, 12, 23, 15, 0, 0};

TEST_F(RateAppFixture, TheThirdWinOfARunOpensTheWindowAndEveryWinAfterUntilAnswered) {
    Boot();
    WinAndRunOn();
    WinAndRunOn();
    EXPECT_EQ(RateAppController::LvlPassed(), 2);
    EXPECT_EQ(Shown(), nullptr);
    // Called directly instead of through Win(), which would run a frame: the counter and the
    // window are checked before any frame has passed.
    Game().ActivateWinState(false);
    EXPECT_EQ(RateAppController::LvlPassed(), 3);
    RateAppWindow* window = Shown();
    ASSERT_NE(window, nullptr) << "the counted win itself opens the prompt, over the celebration";
    EXPECT_EQ(window->Owner().Name(), "RateAppWindow");
    EXPECT_TRUE(Game().DebriefingIsOn()) << "the win sequence has only begun";
    Wait(4);
    EXPECT_EQ(Shown(), window) << "the celebration runs on under it";

    // Dismissed beside the window: nothing is recorded and the next win asks again.
    window->ClosePanel();
    Frame();
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_TRUE(RateEvents().empty());
    EXPECT_FALSE(SaveManagerSafe::HasKey(RateAppController::OfferedAtKey));
    WinAndRunOn();
    EXPECT_EQ(RateAppController::LvlPassed(), 4);
    EXPECT_NE(Shown(), nullptr);
}

TEST_F(RateAppFixture, WinsWhileTheWindowShowsDoNotStackAnotherOne) {
    Boot();
    // Setting the counter takes the same path as the third win, so the window is there as soon as
    // the call returns.
    RateAppController::SetLvlPassed(3);
    RateAppWindow* first = Shown();
    ASSERT_NE(first, nullptr);
    RateAppController::SetLvlPassed(4);
    EXPECT_EQ(Shown(), first);
    EXPECT_EQ(Windows::WindowManager::Instance()->OpenWindows().size(), 1u);
}

TEST_F(RateAppFixture, TheCounterIsStoredWithItsCheckAndNotUnderItsName) {
    Boot();
    WinAndRunOn();
    WinAndRunOn();
    // The default of -1 cannot be a real count, so a missing entry or a failed check would not
    // pass for a stored value.
    EXPECT_EQ(SaveManagerSafe::GetValue(RateAppController::LvlPassedKey, -1), 2);
    EXPECT_FALSE(SaveManager::HasKey("lvl_passed"));
    EXPECT_TRUE(SaveManager::HasKey(SaveManagerSafe::ValueKey("lvl_passed")));
    EXPECT_TRUE(SaveManager::HasKey(SaveManagerSafe::CheckKey("lvl_passed")));
}

// "Later" on day D keeps the prompt away for the rest of D; on later days wins count again;
// a second "later" ends prompting for good.
TEST_F(RateAppFixture, LaterPostponesToAnotherDayAndTheSecondLaterEndsPrompting) {
    Boot();
    for (int i = 0; i < 3; ++i) WinAndRunOn();
    ASSERT_NE(Shown(), nullptr);
    Shown()->Later();
    Frame();
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(RateAppController::LvlPassed(), 3) << "later itself leaves the counter";
    EXPECT_EQ(RateAppController::OfferedAtDate(), Day.Date());
    EXPECT_EQ(StoredOfferedAt(), Day.Date());

    // The counter was left at 3 by Later; the first win afterwards brings it to 0, and further
    // wins on the same date keep it there.
    for (int i = 0; i < 4; ++i) {
        WinAndRunOn();
        EXPECT_EQ(RateAppController::LvlPassed(), 0) << "the rest of the day counts nothing";
        EXPECT_EQ(Shown(), nullptr);
    }

    // One minute past midnight, only about nine hours after the first answer at 15:00. The
    // postponement therefore has to go by calendar date and not by 24 elapsed hours.
    Clock::Set(Day.AddDays(1).Date().AddSeconds(60));
    WinAndRunOn();
    WinAndRunOn();
    EXPECT_EQ(RateAppController::LvlPassed(), 2);
    EXPECT_EQ(Shown(), nullptr);
    // The third counted win of the new day. Win() runs a single frame, so the window is seen at
    // the win and not after the celebration.
    Win();
    ASSERT_NE(Shown(), nullptr) << "the counted win opens it";
    Wait(4);
    Shown()->Later();
    Frame();
    EXPECT_EQ(RateAppController::OfferedAtDate(), RateAppController::NeverPromptAgain());
    EXPECT_EQ(StoredOfferedAt(), RateAppController::NeverPromptAgain());

    Clock::Set(Day.AddDays(30));
    for (int i = 0; i < 4; ++i) WinAndRunOn();
    EXPECT_EQ(RateAppController::LvlPassed(), 0);
    EXPECT_EQ(Shown(), nullptr);

    const auto events = RateEvents();
    ASSERT_EQ(events.size(), 2u);
    // Both answers were Later, which sends "True" with zero stars; the final one is told apart by
    // the stored date, not by the event.
    EXPECT_EQ(Answer(*events[0]), std::make_pair(std::string("True"), 0));
    EXPECT_EQ(Answer(*events[1]), std::make_pair(std::string("True"), 0));
}

TEST_F(RateAppFixture, ANewRunCountsFromZeroButRemembersThePostponement) {
    Boot();
    for (int i = 0; i < 3; ++i) WinAndRunOn();
    ASSERT_NE(Shown(), nullptr);
    Shown()->Later();
    Frame();

    // The game is started again the next day.
    engine.reset();
    // With the engine gone, the store and the controller's static state are cleared as a process
    // restart would clear them. What Boot finds afterwards must come from the settings file: the
    // date returns, while the count starts from 0.
    SaveManager::ResetForTests();
    RateAppController::ResetForTests();
    Clock::Set(Day.AddDays(1));
    Boot();
    EXPECT_EQ(RateAppController::LvlPassed(), 0);
    EXPECT_EQ(RateAppController::OfferedAtDate(), Day.Date());
    WinAndRunOn();
    WinAndRunOn();
    EXPECT_EQ(Shown(), nullptr);
    WinAndRunOn();
    EXPECT_NE(Shown(), nullptr);
}

TEST_F(RateAppFixture, AReloadedSceneKeepsTheControllerAndItsCount) {
    Boot();
    WinAndRunOn();
    RateAppController* first = RateAppController::Instance();
    ASSERT_NE(first, nullptr);
    engine->GetScene().LoadScene(Content::GameSceneName);
    Frames(2);
    EXPECT_EQ(RateAppController::Instance(), first);
    EXPECT_EQ(RateAppController::LvlPassed(), 1);
    int controllers = 0;
    // Objects on their way out may still be listed after the reload, so they are skipped; the
    // count must be of live controllers.
    for (const auto& o : engine->GetScene().Objects())
        if (!o->IsDestroying() && o->GetComponent<RateAppController>()) ++controllers;
    EXPECT_EQ(controllers, 1);
    WinAndRunOn();
    WinAndRunOn();
    EXPECT_NE(Shown(), nullptr) << "the reloaded scene's controller opens the window";
}

// Changes the settings file while the store is not looking, to see how a stored answer is judged
// at the next start. StoreFinishedAndRestart must run before Boot, so that the controller starts
// from the edited file.
class RateAppTamper : public RateAppFixture {
protected:
    // Stores "never prompt again", as an answered prompt leaves it, then restarts the store
    // from the file, edited by `edit` first.
    void StoreFinishedAndRestart(const std::function<void(std::string&)>& edit) {
        // The file is read directly below, so this relies on Add having written the entry to disk
        // by the time it returns.
        SaveManagerSafe::Add(RateAppController::OfferedAtKey, RateAppController::NeverPromptAgain());
        const std::string path = SaveManager::JsonPath();
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        std::string file = text.str();
        edit(file);
        std::ofstream(path, std::ios::trunc) << file;
        // Without this the store could go on answering from memory and the edit in the file would
        // go unnoticed.
        SaveManager::ResetForTests();
    }
};

TEST_F(RateAppTamper, AnUntouchedAnswerKeepsThePromptAway) {
    StoreFinishedAndRestart([](std::string&) {});
    Boot();
    EXPECT_EQ(RateAppController::OfferedAtDate(), RateAppController::NeverPromptAgain());
    for (int i = 0; i < 3; ++i) WinAndRunOn();
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(RateAppTamper, AHandEditedDateCountsAsNeverPostponed) {
    StoreFinishedAndRestart([](std::string& file) {
        const std::size_t at = file.find("9999-12-31");
        ASSERT_NE(at, std::string::npos);
        // Swaps ten characters for ten, so the text remains a well-formed date and only its
        // agreement with the stored check is broken. The new date differs from NeverPostponed,
        // which shows that the edited value is discarded and not used.
        file.replace(at, 10, "2026-12-22");
    });
    Boot();
    EXPECT_EQ(RateAppController::OfferedAtDate(), RateAppController::NeverPostponed());
    for (int i = 0; i < 3; ++i) WinAndRunOn();
    EXPECT_NE(Shown(), nullptr);
}

TEST_F(RateAppTamper, AnUnreadableDateCountsAsNeverPostponed) {
    StoreFinishedAndRestart([](std::string& file) {
        const std::size_t at = file.find("9999-12-31T23:59:59");
        ASSERT_NE(at, std::string::npos);
        // Replaces the whole 19-character timestamp with a word that cannot be parsed as a date;
        // the file itself stays valid JSON.
        file.replace(at, 19, "soon");
    });
    Boot();
    EXPECT_EQ(RateAppController::OfferedAtDate(), RateAppController::NeverPostponed());
}

TEST_F(RateAppFixture, NothingStoredMeansNeverPostponedAndReadingCreatesNoEntry) {
    Boot();
    EXPECT_EQ(RateAppController::OfferedAtDate(), RateAppController::NeverPostponed());
    // Asks the plain store for both halves of the protected entry, because a read that wrote its
    // default back would leave a value or a check behind.
    EXPECT_FALSE(SaveManager::HasKey(SaveManagerSafe::ValueKey("offered_at")));
    EXPECT_FALSE(SaveManager::HasKey(SaveManagerSafe::CheckKey("offered_at")));
}

}  // namespace
