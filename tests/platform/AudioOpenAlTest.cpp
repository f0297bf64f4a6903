/*
 * Plays voices through the OpenAL backend, and through the silent output that takes over when
 * OpenAL is made to fail. AudioDevice is process-wide, so a test opens it and TearDown closes it
 * again, after the test's own voices are gone. Tests that need OpenAL skip themselves when it does
 * not come up. There, playback follows the real clock, while the silent output is moved by
 * Advance.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/Log.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioVoice.h"
#include "platform/audio/OpenAlAudioBackend.h"
#include "platform/AudioTestClips.h"

using Platform::AudioDevice;
using Platform::AudioVoice;
using Platform::AudioVoiceState;

namespace {

class AudioOpenAlTest : public ::testing::Test {
protected:
    // The real backend against OpenAL's own silent driver, so the test needs no
    // sound card and makes no noise. ctest sets this too; it must be in place
    // before the library's first call.
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 0); }
    void TearDown() override {
        // The forced failure is static state: left on, it would send the next test to the silent
        // output and have it skipped.
        AudioDevice::FailOpenAlForTesting(false);
        AudioDevice::Close();
    }

    static bool OpenReal() {
        AudioDevice::Open();
        // Open falls back to silence when OpenAL fails, so the backend's name is what tells the
        // two apart.
        return AudioDevice::BackendName() == "openal";
    }

    // The device plays in real time; wait (a generous while) for a state.
    static bool WaitFor(const AudioVoice& voice, AudioVoiceState state, double seconds) {
        // The steady clock is not moved by a change of the system time, so the wait keeps its
        // length.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (voice.State() == state) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // A last look, since the state may have changed during the final sleep.
        return voice.State() == state;
    }
};

TEST_F(AudioOpenAlTest, PlaysPausesAndStopsAClip) {
    if (!OpenReal()) GTEST_SKIP() << "OpenAL opened no device, not even its null driver (ALSOFT_DRIVERS=null)";
    AudioVoice voice;
    voice.SetClip(TestClip(2.0, 22050));
    voice.SetVolume(0.5f);
    voice.Play();
    EXPECT_TRUE(voice.IsPlaying());
    ASSERT_NE(voice.Id(), 0);

    voice.Pause();
    EXPECT_TRUE(voice.IsPaused());
    voice.SetTime(1.5);
    // Read while paused, when the position stands still; during playback, real time would add to
    // the 1.5.
    EXPECT_NEAR(voice.Time(), 1.5, 0.01);
    voice.Resume();
    EXPECT_TRUE(voice.IsPlaying());

    voice.Stop();
    EXPECT_EQ(voice.State(), AudioVoiceState::Stopped);
    voice.Play();  // and again, from the start
    EXPECT_TRUE(voice.IsPlaying());
    // The position stood at 1.5 or later before Stop, so a value below 1.0 shows that Play began
    // anew. The bound is loose because the clip is already running.
    EXPECT_LT(voice.Time(), 1.0);
}

TEST_F(AudioOpenAlTest, AShortClipEndsByItselfAndALoopDoesNot) {
    if (!OpenReal()) GTEST_SKIP() << "OpenAL opened no device, not even its null driver (ALSOFT_DRIVERS=null)";
    const auto clip = TestClip(0.05, 22050);
    AudioVoice once;
    once.SetClip(clip);
    AudioVoice looped;
    looped.SetClip(clip);
    looped.SetLoop(true);
    once.Play();
    // Started right after the other voice and from the same clip, so when that one ends, this one
    // would be ending too if it did not loop.
    looped.Play();
    EXPECT_TRUE(WaitFor(once, AudioVoiceState::Stopped, 5.0));
    EXPECT_TRUE(looped.IsPlaying());
}

TEST_F(AudioOpenAlTest, ClipsOfEveryShapeUpload) {
    if (!OpenReal()) GTEST_SKIP() << "OpenAL opened no device, not even its null driver (ALSOFT_DRIVERS=null)";
    Platform::LogCapture log;
    // 8820 samples in two channels are 4410 frames, or 0.1 s, enough for both voices to be still
    // playing when they are checked.
    const auto stereo = std::make_shared<const Platform::AudioClip>("stereo", 2, 44100, std::vector<float>(8820, 0.1f));
    const auto empty = std::make_shared<const Platform::AudioClip>("empty", 1, 44100, std::vector<float>{});
    AudioVoice a, b, c;
    a.SetClip(stereo);
    b.SetClip(stereo);  // the same clip twice shares one upload
    c.SetClip(empty);
    a.Play();
    b.Play();
    c.Play();
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_TRUE(b.IsPlaying());
    // With no samples to play, the voice counts as stopped right after Play, and this is not
    // logged as a problem.
    EXPECT_EQ(c.State(), AudioVoiceState::Stopped);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioOpenAlTest, WithoutADeviceTheGamePlaysSilentlyOnTheNullOutput) {
    AudioDevice::FailOpenAlForTesting(true);
    Platform::LogCapture log;
    AudioDevice::Open();
    EXPECT_TRUE(AudioDevice::IsSilent());
    // ASSERT, because the next line reads the first entry and must not run on an empty list.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Platform::Log::Level::Info);
    EXPECT_TRUE(log.Has("no sound device"));

    // And sounds still end by game time, so the game's players are released.
    AudioVoice voice;
    voice.SetClip(TestClip(0.5));
    voice.Play();
    EXPECT_TRUE(voice.IsPlaying());
    // Just past the clip's 0.5 s. The time is handed in, so the test does not have to wait.
    AudioDevice::Advance(0.51);
    EXPECT_FALSE(voice.IsPlaying());
    AudioDevice::OnUserGesture();  // harmless on the null output
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(AudioOpenAlTest, ADeviceThatDoesNotExistDoesNotOpen) {
    // Asks the backend itself, since AudioDevice would cover the failure with its silent output.
    EXPECT_EQ(Platform::OpenAlAudioBackend::Open("no such audio device"), nullptr);
}

TEST_F(AudioOpenAlTest, AUserGestureKeepsPlaybackGoing) {
    if (!OpenReal()) GTEST_SKIP() << "OpenAL opened no device, not even its null driver (ALSOFT_DRIVERS=null)";
    AudioVoice voice;
    voice.SetClip(TestClip(2.0, 22050));
    voice.Play();
    AudioDevice::OnUserGesture();
    EXPECT_TRUE(voice.IsPlaying());
}

}  // namespace
