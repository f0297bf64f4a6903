#include <gtest/gtest.h>

#include "content/GameScene.h"
#include "platform/AudioSource.h"
#include "platform/audio/AudioDevice.h"
#include "sound/SoundManager.h"
#include "sound/SoundPlayer.h"
#include "tests/support/GameFixture.h"

namespace {

// The real game scene on the silent output.
class SoundInGameTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Platform::AudioDevice::OpenNull();
    }
    void TearDown() override {
        GameFixture::TearDown();
        Platform::AudioDevice::Close();
    }

    static int MusicPlayers() {
        int n = 0;
        for (const auto& p : SoundPool::SoundManager::Instance()->Players())
            if (p && p->SoundId() == "music_background" && p->Source()->IsPlaying()) ++n;
        return n;
    }
};

TEST_F(SoundInGameTest, TheGameStartsItsMusicAndARestartedSceneStartsItAgain) {
    Boot();
    Frames(2);
    EXPECT_EQ(MusicPlayers(), 1);

    // The language change reloads the scene: the old player goes with it, the new controller
    // plays the music again, and it is counted afresh.
    engine->GetScene().LoadScene(Content::GameSceneName);
    Frames(3);
    EXPECT_EQ(MusicPlayers(), 1);
    EXPECT_EQ(SoundPool::SoundManager::Instance()->MusicEntries().front().ClipsInBackground(), 1);
    EXPECT_EQ(log.CountContaining("something goes wrong in sound manager"), 0);
}

}  // namespace
