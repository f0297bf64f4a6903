/*
 * Plays clips through AudioSource components on a scene object while the engine steps its frames,
 * using the silent output in place of a sound device. Frames(n) runs n steps of 1/60 s, and
 * playback advances by that time multiplied by timeScale, so the expected positions can be worked
 * out by hand.
 */
#include <gtest/gtest.h>

#include "platform/AudioSource.h"
#include "platform/AudioTestClips.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/NullAudioBackend.h"

using Platform::AudioDevice;
using Platform::AudioSource;

namespace {

// A source on a scene object in a running engine: the engine's frames move the silent output.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() { AudioDevice::OpenNull(); }
    // This body runs before the engine member is destroyed, so a source still in the scene
    // outlives the open device.
    ~AudioSourceTest() override { AudioDevice::Close(); }

    AudioSource& MakeSource(double seconds) {
        // The object is kept so that a test can destroy it; after that the returned reference must
        // not be used.
        object = engine.GetScene().CreateObject("Speaker");
        AudioSource* source = object->AddComponent<AudioSource>();
        source->SetClip(TestClip(seconds));
        return *source;
    }
    static Platform::NullAudioBackend& Output() {
        // The cast is unchecked and holds because the constructor opened the null backend.
        return static_cast<Platform::NullAudioBackend&>(*AudioDevice::Backend());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60.0f);
    }

    Platform::Engine engine;
    Platform::GameObject* object = nullptr;
};

TEST_F(AudioSourceTest, FramesPlayItByScaledGameTime) {
    AudioSource& source = MakeSource(1.0);
    source.Play();
    // 30 / 60 adds 0.5 s, the next 30 frames at half speed add 0.25 s, and at scale zero nothing
    // is added. The last 16 frames reach about 1.017 s, past the end of the 1 s clip; 15 would
    // land right on it and leave the result to rounding.
    Frames(30);
    EXPECT_NEAR(source.Time(), 0.5, 1e-4);
    engine.Time().timeScale = 0.5f;
    Frames(30);
    EXPECT_NEAR(source.Time(), 0.75, 1e-4);
    engine.Time().timeScale = 0.0f;  // a paused game holds its sounds
    Frames(30);
    EXPECT_NEAR(source.Time(), 0.75, 1e-4);
    engine.Time().timeScale = 1.0f;
    Frames(16);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsAndUnPauseCarriesOn) {
    AudioSource& source = MakeSource(1.0);
    source.UnPause();  // nothing to resume
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    Frames(12);
    source.Pause();
    EXPECT_TRUE(source.IsPaused());
    EXPECT_FALSE(source.IsPlaying());
    // Two seconds, twice the clip's length: had the pause let time through, the sound would be
    // over. It stays at 12 / 60 = 0.2 s.
    Frames(120);
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.2, 1e-4);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(source.IsPaused());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingSilencesAtOnce) {
    AudioSource& source = MakeSource(5.0);
    // Looped, so the clip cannot end by itself and the silence must come from the disabling.
    source.SetLoop(true);
    source.Play();
    Frames(1);
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();  // a disabled source keeps silent
    EXPECT_FALSE(source.IsPlaying());
    source.SetEnabled(true);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());

    engine.GetScene().Destroy(object);
    // The voices are counted after one more frame, so the test does not ask for them to be gone
    // within Destroy itself.
    Frames(1);
    EXPECT_EQ(Output().VoiceCount(), 0);
}

}  // namespace
