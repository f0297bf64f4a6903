/*
 * Checks which music setting a save writes: the player's own choice while a rewarded video has the
 * music muted, otherwise the sound manager's switch as it stands. Both tests boot one level, save,
 * call ResetForTests and then look at the loaded record.
 */
#include "support/GameFixture.h"

#include "monetization/AdMediationManager.h"
#include "persistence/DataController.h"
#include "platform/services/AdMediationSimulated.h"
#include "sound/SoundManager.h"

using SaveSettingsTest = GameFixture;

// A win that saves while a rewarded video holds the music off must keep the player's music.
TEST_F(SaveSettingsTest, ASaveDuringARewardedVideoKeepsThePlayersMusicOn) {
    Boot({Level({{"Sphere2", 2}})});
    ASSERT_TRUE(SoundPool::SoundManager::Instance()->MusicEnabled());
    Platform::AdMediationSimulated::Current()->SetRewardedVideoAvailable(true);
    Game().SkipLevel();
    Frame();
    // The switch has to read false at the moment of saving. Otherwise a save that simply copied it
    // would pass as well.
    ASSERT_FALSE(SoundPool::SoundManager::Instance()->MusicEnabled()) << "the video mutes the music";
    Game().Save();
    SaveManager::ResetForTests();
    EXPECT_TRUE(DataController::LoadGame().musicOn);
    Platform::AdMediationSimulated::Current()->CloseVideo();
    Frames(2);
    EXPECT_TRUE(SoundPool::SoundManager::Instance()->MusicEnabled());
}

TEST_F(SaveSettingsTest, WithoutAVideoTheSoundManagersSwitchIsSaved) {
    Boot({Level({{"Sphere2", 2}})});
    SoundPool::SoundManager::Instance()->SetMusicEnabled(false);
    Game().Save();
    SaveManager::ResetForTests();
    EXPECT_FALSE(DataController::LoadGame().musicOn);
}
