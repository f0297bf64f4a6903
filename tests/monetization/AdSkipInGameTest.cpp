/*
 * Plays the real game scene with a simulated ad provider and a null audio device, and presses
 * buttons through the input queue as a player would. A test boots the game, taps the skip button,
 * and then watches, closes or is refused the video. It compares the level, the saved game, the
 * analytics events, the open windows and the music, so the whole path from the button to the save
 * is covered.
 */
#include "content/GameScene.h"
#include "localization/LocalizationSystem.h"
#include "monetization/AdWrapper.h"
#include "persistence/DataController.h"
#include "platform/AudioSource.h"
#include "platform/audio/AudioDevice.h"
#include "platform/services/AdMediationOverlay.h"
#include "platform/services/AdMediationSimulated.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/CanvasSystem.h"
#include "sound/SoundManager.h"
#include "sound/SoundPlayer.h"
#include "tests/support/GameFixture.h"
#include "windows/PopUpNotifyWindow.h"
#include "windows/WindowManager.h"

namespace {

// The real game scene, skipping levels by rewarded video through the HUD's skip button.
class AdSkipInGameTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Platform::AudioDevice::OpenNull();
        auto provider = std::make_unique<Platform::AdMediationSimulated>(Platform::AdMediationSettings{});
        // The plain pointer is taken before ownership moves to AdMediation. It is good until
        // TearDown installs nullptr.
        ads = provider.get();
        Platform::AdMediation::Install(std::move(provider));
    }
    void TearDown() override {
        // The game is taken down first, while the ad provider and the audio device it uses still
        // exist.
        GameFixture::TearDown();
        Platform::AdMediation::Install(nullptr);
        Platform::AudioDevice::Close();
    }

    // Presses the middle of the named button, searching from the end so that the last one
    // collected wins when names repeat. Press and release need a frame each. True means that the
    // button was found and its place pressed, not that it reacted: something lying over it may
    // take the press.
    bool Tap(const std::string& buttonName) {
        std::vector<Platform::UiButtonInfo> buttons;
        Platform::CanvasSystem::Current().CollectButtons(buttons);
        for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
            if (it->button->Owner().Name() != buttonName) continue;
            engine->GetInput().QueueDown(it->screen.Center());
            Frame();
            engine->GetInput().QueueUp();
            Frame();
            return true;
        }
        return false;
    }
    // Counts players that really sound, whereas SoundMusicOn reads only the switch. The two can
    // differ until the next frame.
    static int MusicPlayers() {
        int n = 0;
        for (const auto& p : SoundPool::SoundManager::Instance()->Players())
            if (p && p->SoundId() == "music_background" && p->Source()->IsPlaying()) ++n;
        return n;
    }
    static bool SoundMusicOn() { return SoundPool::SoundManager::Instance()->MusicEnabled(); }
    static int Events(const std::string& name) {
        int n = 0;
        for (const auto& e : Platform::Analytics::SessionEvents()) n += e.name == name;
        return n;
    }
    // The countdown, the reward text, the close, then the skip's tilt and win sequence.
    void WatchAndSkip() {
        // The extra 0.2 s carries the wait past the moment when the video closes by itself.
        Wait(Platform::AdMediationSimulated::DefaultVideoSeconds + Platform::AdMediationSimulated::RewardShownSeconds +
             0.2f);
        // The camera time is read from the running game, so the wait follows the value the scene
        // uses.
        Wait(1 + Game()._cameraTimer + 2);
    }

    Platform::AdMediationSimulated* ads = nullptr;
};

TEST_F(AdSkipInGameTest, WatchedVideoSkipsTheLevelAndSavesIt) {
    Boot();
    Frames(2);
    ASSERT_EQ(MusicPlayers(), 1);
    ASSERT_TRUE(Tap("SkipButton"));
    ASSERT_TRUE(ads->IsVideoShowing());
    EXPECT_EQ(ads->ShownPlacement(), "SkipLevelVideo");
    EXPECT_FALSE(SoundMusicOn());
    // The switch is off at once, but the playing source is checked only after a frame.
    Frame();
    EXPECT_EQ(MusicPlayers(), 0);

    WatchAndSkip();
    EXPECT_FALSE(ads->IsVideoShowing());
    EXPECT_TRUE(SoundMusicOn());
    EXPECT_EQ(MusicPlayers(), 1);
    EXPECT_EQ(Game().LevelId(), 1);
    EXPECT_EQ(Game().FakeLevel(), 1);
    EXPECT_EQ(Events("watched_ad"), 1);
    // If there were several end_level events the last would decide. Both parameters have to be the
    // text "True", and get throws if a value is not a string.
    bool skippedEnd = false;
    for (const auto& e : Platform::Analytics::SessionEvents())
        if (e.name == "end_level")
            skippedEnd = std::get<std::string>(e.params[1].value) == "True" &&
                         std::get<std::string>(e.params[2].value) == "True";
    EXPECT_TRUE(skippedEnd);
    // Reads the save back, so the new level must have been stored and not just be held in the
    // running scene.
    EXPECT_EQ(DataController::LoadGame().currentLevel, 1);
}

TEST_F(AdSkipInGameTest, MusicThePlayerSwitchedOffStaysOffAfterTheVideo) {
    Boot();
    Game().SetMusicEnabled(false);
    // The game and the sound manager each keep this setting, so both are switched off to agree
    // before the video starts.
    SoundPool::SoundManager::Instance()->SetMusicEnabled(false);
    Frames(2);
    ASSERT_EQ(MusicPlayers(), 0);
    ASSERT_TRUE(Tap("SkipButton"));
    ASSERT_TRUE(ads->WatchToEnd());
    Frames(3);
    EXPECT_FALSE(SoundMusicOn());
    EXPECT_EQ(MusicPlayers(), 0);
}

TEST_F(AdSkipInGameTest, VideoClosedEarlyKeepsTheLevelAndGivesTheMusicBack) {
    Boot();
    ASSERT_TRUE(Tap("SkipButton"));
    // One second is well short of the countdown, so the reward has not been earned when the close
    // button is pressed.
    Wait(1);
    ASSERT_TRUE(Tap(Platform::AdMediationOverlay::CloseButtonName));
    EXPECT_TRUE(SoundMusicOn());
    // Long enough for the abandoned countdown to have run out, so a reward arriving late would
    // change the level or add an event.
    Wait(6);
    EXPECT_EQ(Game().LevelId(), 0);
    EXPECT_EQ(Events("watched_ad"), 0);
    EXPECT_EQ(Events("end_level"), 0);
    EXPECT_EQ(MusicPlayers(), 1);
}

TEST_F(AdSkipInGameTest, NoVideoShowsTheNoticeInThePopUp) {
    Boot();
    ads->SetRewardedVideoAvailable(false);
    ASSERT_TRUE(Tap("SkipButton"));
    std::vector<Windows::Window*> open = Windows::WindowManager::Instance()->OpenWindows();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->Owner().Name(), "PopUpNotifyWindow");
    auto* popUp = dynamic_cast<Windows::PopUpNotifyWindow*>(open[0]);
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->_notifyTmp->text, Localization::LocalizationSystem::Localize("ads_notify"));
    EXPECT_TRUE(SoundMusicOn());
    // The notice goes away without a press, and the level stays where it was.
    Wait(3);
    EXPECT_TRUE(Windows::WindowManager::Instance()->OpenWindows().empty());
    EXPECT_EQ(Game().LevelId(), 0);
}

TEST_F(AdSkipInGameTest, AfterASceneReloadOneVideoSkipsOneLevel) {
    Boot();
    Advertising::AdWrapper* first = Advertising::AdWrapper::Instance();
    engine->GetScene().LoadScene(Content::GameSceneName);
    Frames(3);
    // The wrapper outlives the scene that is replaced, so it must find the new scene's pop-up
    // window; the next check makes sure that it holds one.
    EXPECT_EQ(Advertising::AdWrapper::Instance(), first);
    ASSERT_NE(first->_popUpNotifyWindow.Get(), nullptr);
    ASSERT_TRUE(Tap("SkipButton"));
    ASSERT_TRUE(ads->WatchToEnd());
    Wait(1 + Game()._cameraTimer + 2);
    EXPECT_EQ(Game().LevelId(), 1);
    // Handlers subscribed a second time by the reload would show here as two events, or as two
    // levels skipped for one video.
    EXPECT_EQ(Events("watched_ad"), 1);
    EXPECT_EQ(Events("end_level"), 1);
}

}  // namespace
