#include "support/GameFixture.h"

#include <functional>
#include <string>
#include <vector>

#include "engagement/PushNotificationsManager.h"
#include "localization/LocalizationSystem.h"
#include "monetization/AdMediationManager.h"
#include "persistence/DataController.h"
#include "persistence/DataConverter.h"
#include "persistence/PlayerSettings.h"
#include "platform/services/AdMediationSimulated.h"
#include "sound/SoundManager.h"

using Localization::LocalizationSystem;
using Notifications::PushNotificationsManager;
using SoundPool::SoundManager;

// Read by the test framework when a comparison fails.
static void PrintTo(const PlayerSettings& s, std::ostream* os) {
    *os << "{music " << s.musicOn << ", sound " << s.soundOn << ", vibration " << s.vibrationOn << ", reminders "
        << s.pushEnabled << " at " << s.pushHour << ", language \"" << s.language << "\"}";
}

namespace {

class SaveSettingsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LocalizationSystem::Reset();  // the game's own choice decides the language
    }
    void TearDown() override {
        GameFixture::TearDown();
        LocalizationSystem::Reset();
    }
    // The game record as the file holds it, after the frame's write.
    GameData SavedOnDisk() {
        SaveManager::ResetForTests();
        return DataController::LoadGame();
    }
    // The settings where their services hold them.
    PlayerSettings Live() {
        PlayerSettings s;
        s.musicOn = SoundManager::Instance()->PlayerMusicChoice();
        s.soundOn = SoundManager::Instance()->SoundEnabled();
        s.vibrationOn = Vibration::VibrationEnable;
        s.pushEnabled = PushNotificationsManager::PushesEnable();
        s.pushHour = PushNotificationsManager::Instance()->HourForSendPush();
        s.language = Game().Localization();
        return s;
    }
};

struct ServiceChange {
    const char* setting;
    std::function<void(PlayerSettings&)> change;  // in its service, and as expected
};

}  // namespace

// Each setting is changed where it lives, one after another, with no copy told: every save
// writes all of them as their services hold them at that moment, beside the progress.
TEST_F(SaveSettingsTest, ASettingChangedInItsServiceIsWhatTheNextSaveWrites) {
    Boot({Level({{"Sphere2", 2}}), Level({{"Sphere2", 2}})});
    Frames(2);  // the reminder schedule's first start picks the hour and saves
    PlayerSettings expected = PlayerSettings::Of(SavedOnDisk());
    ASSERT_EQ(expected, Live()) << "the start saved what the services hold";
    Game().ActivateWinState(false);  // progress that the settings' saves must keep
    Frame();

    const std::vector<ServiceChange> changes = {
        {"music", [](PlayerSettings& e) { SoundManager::Instance()->SetMusicEnabled(e.musicOn = false); }},
        {"sound", [](PlayerSettings& e) { SoundManager::Instance()->SetSoundEnabled(e.soundOn = false); }},
        {"vibration", [](PlayerSettings& e) { Vibration::VibrationEnable = e.vibrationOn = false; }},
        {"reminders", [](PlayerSettings& e) { PushNotificationsManager::SetPushesEnable(e.pushEnabled = false); }},
        {"reminder hour", [](PlayerSettings& e) { PushNotificationsManager::Instance()->SetHourForSendPush(e.pushHour = 21); }},
        {"language", [](PlayerSettings& e) { Controllers::GameController::Instance()->SetLocalization(e.language = "German"); }},
        {"music again", [](PlayerSettings& e) { SoundManager::Instance()->SetMusicEnabled(e.musicOn = true); }},
    };
    for (const ServiceChange& c : changes) {
        SCOPED_TRACE(c.setting);
        c.change(expected);
        Game().Save();
        Frame();
        const GameData saved = SavedOnDisk();
        EXPECT_EQ(PlayerSettings::Of(saved), expected);
        EXPECT_EQ(saved.currentLevel, 1);
        EXPECT_EQ(saved.fakeLevel, 1);
    }
}

struct SavedCase {
    const char* name;
    GameData record;
};

class LoadedSettings : public SaveSettingsTest, public ::testing::WithParamInterface<SavedCase> {};

// A saved record is handed to the service of each setting when the game starts (the defaults of
// the services are the other way round, so none can pass by being left alone), and a save with
// nothing changed writes the record back as it was.
TEST_P(LoadedSettings, ASavedRecordReachesEachServiceAndIsWrittenBackTheSame) {
    const GameData& record = GetParam().record;
    DataController::SaveGame(record);
    const std::string text = DataConverter::SerializeData(record);
    SaveManager::ResetForTests();
    Boot({Level({{"Sphere2", 2}}), Level({{"Sphere2", 2}})});
    Frames(2);

    EXPECT_EQ(Live(), PlayerSettings::Of(record));
    EXPECT_EQ(SoundManager::Instance()->MusicEnabled(), record.musicOn) << "the switch, not only the choice";
    EXPECT_EQ(LocalizationSystem::LanguageName(LocalizationSystem::CurrentLanguage()), record.localization);
    EXPECT_EQ(Game().LevelId(), record.currentLevel);

    Game().Save();
    Frame();
    SaveManager::ResetForTests();
    EXPECT_EQ(SaveManager::GetStringValue(DataController::GameDataKey), text);
}

INSTANTIATE_TEST_SUITE_P(
    Records, LoadedSettings,
    ::testing::Values(SavedCase{"AllOff", GameData{.currentLevel = 1, .vibrationOn = false, .soundOn = false,
                                                   .musicOn = false, .fakeLevel = 6, .pushEnabled = false,
                                                   .pushHour = 21, .localization = "German"}},
                      SavedCase{"AllOn", GameData{.currentLevel = 0, .vibrationOn = true, .soundOn = true,
                                                  .musicOn = true, .fakeLevel = 3, .pushEnabled = true,
                                                  .pushHour = 12, .localization = "Chinese"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A win that saves while a rewarded video holds the music off must keep the player's music.
TEST_F(SaveSettingsTest, ASaveDuringARewardedVideoKeepsThePlayersMusicOn) {
    Boot({Level({{"Sphere2", 2}})});
    ASSERT_TRUE(SoundManager::Instance()->MusicEnabled());
    Platform::AdMediationSimulated::Current()->SetRewardedVideoAvailable(true);
    Game().SkipLevel();
    Frame();
    ASSERT_FALSE(SoundManager::Instance()->MusicEnabled()) << "the video mutes the music";
    Game().Save();
    SaveManager::ResetForTests();
    EXPECT_TRUE(DataController::LoadGame().musicOn);
    Platform::AdMediationSimulated::Current()->CloseVideo();
    Frames(2);
    EXPECT_TRUE(SoundManager::Instance()->MusicEnabled());
}
