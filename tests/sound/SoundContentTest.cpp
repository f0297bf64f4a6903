/*
 * Plays the game's real sound definitions through the sound manager on a null audio device.
 * Loading the content fills the configuration library, from which the manager must get its
 * configuration, so the set-up has to finish before the manager is used. The test then starts each
 * sound, checks its clip and runs frames until only the music is left.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/GameContent.h"
#include "foundation/ConfigLibrary.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/audio/AudioDevice.h"
#include "sound/SoundManager.h"
#include "sound/SoundManagerConfig.h"
#include "sound/SoundPlayer.h"

namespace {

// The game's own definitions and player template, played the way the game controller does.
class SoundContentTest : public ::testing::Test {
protected:
    SoundContentTest() {
        Platform::AudioDevice::OpenNull();
        // The library is shared by the whole program, so it is cleared before and after to keep
        // one test's content out of the next.
        CoreConfigs::Configs::ConfigLibrary::ResetForTests();
    }
    ~SoundContentTest() override {
        Platform::AudioDevice::Close();
        CoreConfigs::Configs::ConfigLibrary::ResetForTests();
    }
    void SetUp() override {
        std::string error;
        // A failed load ends the set-up here, and the framework then skips the test body.
        ASSERT_TRUE(Content::GameContent::Get().Load(error)) << error;
        CoreConfigs::Configs::ConfigLibrary::LoadLibrary(Content::GameContent::Get().Library());
    }

    Platform::Engine engine;
};

TEST_F(SoundContentTest, TheLibraryHoldsTheManagersConfigAndEveryGameSoundPlays) {
    auto& content = Content::GameContent::Get();
    auto* manager = SoundPool::SoundManager::Instance();
    ASSERT_EQ(manager->Config(), content.SoundManager());

    struct Case {
        SoundPool::SoundConfig* sound;
        bool music;
    } cases[] = {{content.Stack(), false},     {content.Unstack(), false}, {content.Explosion(), false},
                 {content.Lose(), false},      {content.Music(), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound->Uid());
        SoundPool::SoundPlayer* player = manager->Play(c.sound, nullptr, false, true, c.music);
        ASSERT_NE(player, nullptr);
        ASSERT_NE(player->Source(), nullptr);
        EXPECT_EQ(player->Source()->Clip(), c.sound->_clips.front());
    }
    engine.Frame(1.0f / 60.0f);
    for (const auto& player : manager->Players()) EXPECT_TRUE(player->Source()->IsPlaying()) << player->SoundId();

    // Effects end by themselves; the music loops on.
    for (int i = 0; i < 60 * 3; ++i) engine.Frame(1.0f / 60.0f);
    // The loop above runs 180 frames, or 3 seconds, so an effect that lasted longer or wrongly
    // looped would still be counted here.
    ASSERT_EQ(manager->Players().size(), 1u);
    EXPECT_EQ(manager->Players().front()->SoundId(), "music_background");
}

}  // namespace
