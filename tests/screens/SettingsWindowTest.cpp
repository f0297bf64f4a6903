/*
 * Drives the settings window through its buttons in a booted game and follows every change to
 * where it has to arrive: the subsystem, the picture on the button, the save file, the music
 * players or the pending reminders. One table describes the four switches, so the tests that walk
 * it treat them alike. The fixture boots the game before a test body runs, and its storage hook
 * counts writes of the save file in saveWrites, which a test sets to zero just before the step it
 * measures. Reading the file back resets the save manager, so write counts are checked ahead of
 * that.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "engagement/PushNotificationsManager.h"
#include "foundation/Vibration.h"
#include "platform/AudioSource.h"
#include "platform/services/OpenUrl.h"
#include "sound/SoundManager.h"
#include "sound/SoundPlayer.h"
#include "tests/screens/SettingsFixture.h"

using Notifications::PushNotificationsManager;
using Platform::GameObject;
using Platform::Ref;
using SoundPool::SoundManager;
using SoundPool::SoundPlayer;
using UIManager::SettingsWindow;

namespace {

// Ties a button to its two pictures and to two readers of its state. The pictures are pointers to
// members, so a row belongs to no window and is applied to whichever one the test has just opened.
struct SwitchCase {
    const char* button;
    Ref<GameObject> SettingsWindow::*onImage;
    Ref<GameObject> SettingsWindow::*offImage;
    std::function<bool()> live;  // the switch where its subsystem holds it
    std::function<bool(const GameData&)> saved;
};

// Built on the first call and shared by the tests after it. The readers capture nothing and look
// their subsystem up on every call, so a row stays usable when the next test boots another game.
const std::vector<SwitchCase>& Switches() {
    static const std::vector<SwitchCase> cases = {
        {"VibrationToggle", &SettingsWindow::_vibrationOnImage, &SettingsWindow::_vibrationOffImage,
         []() -> bool { return Vibration::VibrationEnable; }, [](const GameData& d) { return d.vibrationOn; }},
        {"SoundToggle", &SettingsWindow::_soundOnImage, &SettingsWindow::_soundOffImage,
         [] { return SoundManager::Instance()->SoundEnabled(); }, [](const GameData& d) { return d.soundOn; }},
        {"MusicToggle", &SettingsWindow::_musicOnImage, &SettingsWindow::_musicOffImage,
         [] { return SoundManager::Instance()->MusicEnabled(); }, [](const GameData& d) { return d.musicOn; }},
        {"NotificationsToggle", &SettingsWindow::_pushOnImage, &SettingsWindow::_pushOffImage,
         [] { return PushNotificationsManager::PushesEnable(); }, [](const GameData& d) { return d.pushEnabled; }},
    };
    return cases;
}

// Which picture shows: true for on, false for off; fails unless exactly one of the two does.
::testing::AssertionResult Shows(SettingsWindow& window, const SwitchCase& c, bool on) {
    GameObject* onImage = (window.*c.onImage).Get();
    GameObject* offImage = (window.*c.offImage).Get();
    if (!onImage || !offImage) return ::testing::AssertionFailure() << "a picture is missing";
    // Equal states mean both pictures show or both hide. Past this check they differ, so looking
    // at the on picture alone settles which one shows.
    if (onImage->ActiveInHierarchy() == offImage->ActiveInHierarchy())
        return ::testing::AssertionFailure() << "both pictures " << (onImage->ActiveInHierarchy() ? "show" : "hide");
    if (onImage->ActiveInHierarchy() != on)
        return ::testing::AssertionFailure() << "shows " << (on ? "off" : "on");
    return ::testing::AssertionSuccess();
}

// Picks out the players whose sound is the music clip, skipping empty references. The pointers are
// raw, so a test that runs frames and asks about a player afterwards has to hold it in a Ref.
std::vector<SoundPlayer*> MusicPlayers() {
    std::vector<SoundPlayer*> players;
    const std::string& music = Content::GameContent::Get().Music()->Uid();
    for (const auto& p : SoundManager::Instance()->Players())
        if (p && p->SoundId() == music) players.push_back(p.Get());
    return players;
}

class SettingsWindowTest : public SettingsFixture {
protected:
    // The base set-up comes first: it resets the language and installs the write hook that must be
    // in place when the game boots.
    void SetUp() override {
        SettingsFixture::SetUp();
        Boot();
        Frames(2);  // the reminder schedule's first start
    }
};

}  // namespace

TEST_F(SettingsWindowTest, EachSwitchPressWritesTheRecordOnceAndTheSavedSwitchIsWhatThePictureShows) {
    saveWrites = 0;
    SettingsWindow& window = OpenSettings();
    EXPECT_EQ(saveWrites, 0) << "opened on the first language, the window changes nothing to save";
    for (const SwitchCase& c : Switches()) {
        SCOPED_TRACE(c.button);
        // The starting state is read, not assumed, so the test holds whatever a switch's default
        // is.
        const bool before = c.live();
        ASSERT_TRUE(Shows(window, c, before));
        for (int press = 1; press <= 2; ++press) {
            saveWrites = 0;
            Press(c.button);
            // Two presses cover both directions and leave the switch as found: from on, the first
            // press expects off and the second on again.
            const bool now = press == 1 ? !before : before;
            EXPECT_EQ(c.live(), now);
            EXPECT_TRUE(Shows(window, c, now));
            EXPECT_EQ(saveWrites, 1);
            EXPECT_EQ(c.saved(SavedOnDisk()), now);
        }
    }
}

// Sets the values on the subsystems while no window is open, so a window that remembered its own
// state, or read it from the save file, would show the wrong pictures.
TEST_F(SettingsWindowTest, EveryOpeningShowsTheSwitchesAsTheirSubsystemsHoldThem) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "all on" : "all off");
        Vibration::VibrationEnable = on;
        SoundManager::Instance()->SetSoundEnabled(on);
        SoundManager::Instance()->SetMusicEnabled(on);
        PushNotificationsManager::SetPushesEnable(on);
        SettingsWindow& window = OpenSettings();
        for (const SwitchCase& c : Switches()) EXPECT_TRUE(Shows(window, c, on)) << c.button;
        Press("CloseButton");
        Wait(0.1f);
        // The next pass has to look at a newly opened window, so the test stops here if the old
        // one is still there.
        ASSERT_EQ(Settings(), nullptr);
    }
}

TEST_F(SettingsWindowTest, MusicOffStopsItAtOnceAndOnPlaysItAgainFromTheStartAsANewPlayer) {
    // Lets the music play past one second, so that a position under 0.2 later on can only come
    // from a fresh start and not from a resumed player.
    Wait(2.0f);
    std::vector<SoundPlayer*> first = MusicPlayers();
    ASSERT_EQ(first.size(), 1u);
    // The Ref turns false once the player is destroyed, which a raw pointer could not tell.
    Ref<SoundPlayer> old(first[0]);
    ASSERT_NE(old->Source(), nullptr);
    const double playedFor = old->Source()->Time();
    EXPECT_GT(playedFor, 1.0);

    OpenSettings();
    Press("MusicToggle");
    EXPECT_FALSE(Game().MusicEnabled()) << "the game controller's copy follows";
    Frame();
    EXPECT_FALSE(old) << "off stops the music at once";
    EXPECT_TRUE(MusicPlayers().empty());

    Press("MusicToggle");
    EXPECT_TRUE(Game().MusicEnabled());
    Frames(2);
    std::vector<SoundPlayer*> again = MusicPlayers();
    ASSERT_EQ(again.size(), 1u);
    ASSERT_NE(again[0]->Source(), nullptr);
    EXPECT_TRUE(again[0]->Source()->IsPlaying());
    EXPECT_LT(again[0]->Source()->Time(), 0.2) << "the new player starts the music from its beginning";
}

TEST_F(SettingsWindowTest, SoundOffStopsAPlayingEffectAndLaterEffectsStaySilentUntilOn) {
    Game().PlayStack();
    Frame();
    const std::string& stack = Content::GameContent::Get().Stack()->Uid();
    // Counts players of the stack sound; the comparison adds 1 or 0, and an empty reference adds 0
    // before its id is asked for.
    auto effects = [&] {
        int n = 0;
        for (const auto& p : SoundManager::Instance()->Players()) n += p && p->SoundId() == stack;
        return n;
    };
    ASSERT_EQ(effects(), 1);
    OpenSettings();
    Press("SoundToggle");
    EXPECT_EQ(effects(), 0);
    // With the sound off, a request must add no player at all, not a muted one.
    Game().PlayStack();
    EXPECT_EQ(effects(), 0);
    EXPECT_EQ(MusicPlayers().size(), 1u) << "the music is not an effect";
    Press("SoundToggle");
    Game().PlayStack();
    // One player, not more: neither the effect that was stopped nor the one asked for while the
    // sound was off comes back.
    EXPECT_EQ(effects(), 1);
}

TEST_F(SettingsWindowTest, NotificationsOffCancelsEveryReminderAndOnSchedulesTheTwoWeeksAnew) {
    Platform::Notifications& facility = PushNotificationsManager::Instance()->Facility();
    // These fourteen come from the frames run in the set-up; without them the cancelling below
    // would prove nothing.
    ASSERT_EQ(facility.Pending().size(), 14u);
    OpenSettings();
    Press("NotificationsToggle");
    EXPECT_TRUE(facility.Pending().empty());
    Press("NotificationsToggle");
    const auto& pending = facility.Pending();
    ASSERT_EQ(pending.size(), 14u);
    for (std::size_t i = 0; i < pending.size(); ++i) {
        // One reminder a day at 15:00, starting the day after the base date: index 0 gives 24
        // December, and index 13 gives 6 January of the next year.
        const Platform::DateTime expected =
            Platform::DateTime{2026, 12, 23, 0, 0, 0}.AddDays(static_cast<int>(i) + 1).AddSeconds(15 * 3600);
        EXPECT_EQ(pending[i].notification.deliveryTime.ToIso(), expected.ToIso());
    }
}

TEST_F(SettingsWindowTest, PrivacyPolicyOpensTheAllowListedPageAndAnAddressOffTheListIsRefused) {
    SettingsWindow& window = OpenSettings();
    Press("PrivacyButton");
    ASSERT_EQ(Platform::OpenUrl::Opened(), std::vector<std::string>{"https://fulcrum.example/privacy"});
    std::string reason;
    EXPECT_TRUE(Platform::OpenUrl::IsAllowed(Platform::OpenUrl::Opened()[0], reason)) << reason;
    EXPECT_EQ(Settings(), &window) << "the settings stay open behind the browser";

    // Changes the link in the window already open, so the refusal has to come at the press. The
    // count staying at 1 shows that the refused address was not recorded as opened.
    window._privacyPolicyLink = "javascript:alert(1)";
    Press("PrivacyButton");
    EXPECT_EQ(Platform::OpenUrl::Opened().size(), 1u);
    EXPECT_TRUE(log.Has("Refused to open \"javascript:alert(1)\""));
}

TEST_F(SettingsWindowTest, AboutOpensAsTheSettingsCloseAndClosingItLeadsBackToTheGame) {
    SettingsWindow& window = OpenSettings();
    Ref<SettingsWindow> settings(&window);
    Press("AboutButton");
    // Checked before the next frame: the list of open windows has already moved on to the new one,
    // while the end of the settings object is checked a frame later.
    EXPECT_EQ(OpenWindows(), std::vector<std::string>{"AboutWindow"});
    Frame();
    EXPECT_FALSE(settings) << "the settings window is gone";
    Wait(0.4f);
    Platform::Text* name = LabelIn("AboutWindow", "GameName");
    Platform::Text* version = LabelIn("AboutWindow", "Version");
    Platform::Text* thanks = LabelIn("AboutWindow", "Thanks");
    ASSERT_TRUE(name && version && thanks);
    EXPECT_EQ(name->text, "Fulcrum");
    EXPECT_EQ(version->text, "Version 1.0.0");
    EXPECT_EQ(thanks->text, "Thank you for playing!");

    Press("CloseButton");
    Wait(0.4f);
    EXPECT_TRUE(OpenWindows().empty()) << "not back to the settings";
    EXPECT_TRUE(Hud()._levelText->Owner().ActiveInHierarchy());
}

TEST_F(SettingsWindowTest, ASecondAboutTapWhileTheSettingsCloseOpensNoSecondAboutWindow) {
    SettingsWindow& window = OpenSettings();
    // Called directly with no frame in between, so the second call reaches a window that is
    // already closing.
    window.OpenAboutWindow();
    window.OpenAboutWindow();
    Frame();
    EXPECT_EQ(OpenWindows(), std::vector<std::string>{"AboutWindow"});
}

// A won level's save waits for the end of its frame; a switch pressed in that same frame, before
// or after the win, goes into the one write with the new progress, and neither save undoes the
// other's part.
TEST_F(SettingsWindowTest, ASwitchPressedWhileTheWinsSaveWaitsForTheFrameEndIsWrittenWithIt) {
    for (bool switchFirst : {false, true}) {
        SCOPED_TRACE(switchFirst ? "switch, then the win" : "the win, then the switch");
        SettingsWindow& window = OpenSettings();
        // Read before the counter is cleared and before the win, because reading resets the save
        // manager. The second pass starts from what the first one saved, so the expectations are
        // relative: the level goes up by one again and the sound flips back.
        const GameData before = SavedOnDisk();
        saveWrites = 0;
        // The method is called directly, so this test runs no frame between the switch and the
        // win.
        if (switchFirst) window.ChangeSoundState();
        Game().ActivateWinState(false);
        if (!switchFirst) window.ChangeSoundState();
        EXPECT_EQ(saveWrites, 0) << "both saves wait for the frame's end";
        Frame();
        EXPECT_EQ(saveWrites, 1);
        const GameData saved = SavedOnDisk();
        EXPECT_EQ(saved.fakeLevel, before.fakeLevel + 1);
        EXPECT_EQ(saved.soundOn, !before.soundOn);
        EXPECT_EQ(saved.soundOn, SoundManager::Instance()->SoundEnabled());
        Wait(4);  // the run to the next level
        Press("CloseButton");
        Wait(0.4f);
    }
}
