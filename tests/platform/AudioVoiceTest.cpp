/*
 * Plays AudioVoice against the silent null backend, with game time moved by hand through
 * AudioDevice::Advance, so ends and positions can be checked without a sound card or a wall clock.
 * The fixture opens the device before a case and closes it afterwards; that device is static state
 * which both the voices and Output() reach. A case typically gives a voice a clip, plays it,
 * advances the device and reads the voice back. Clips from TestClip run at 1000 frames a second,
 * so the lengths used here come to whole numbers of frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/Log.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioVoice.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/AudioTestClips.h"

using Platform::AudioDevice;
using Platform::AudioVoice;
using Platform::AudioVoiceState;
using Platform::NullAudioBackend;

namespace {

// One step of a 60 Hz loop in seconds, so a clip of 0.5 s should take about 30 steps.
constexpr double Frame = 1.0 / 60.0;

class AudioVoiceTest : public ::testing::Test {
protected:
    void SetUp() override { AudioDevice::OpenNull(); }
    void TearDown() override { AudioDevice::Close(); }

    // The cast is unchecked and holds only while the null backend is open. A case that closes the
    // device has to open it again before calling this.
    static NullAudioBackend& Output() { return static_cast<NullAudioBackend&>(*AudioDevice::Backend()); }

    // Frames of 1/60 s until the voice stops, as the game's frame loop would run them.
    static int FramesUntilStopped(const AudioVoice& voice, int limit = 10000) {
        // The limit keeps a voice that never stops from hanging the run: 10000 steps are about 167
        // s of game time, far beyond the 2.3 s of the longest clip here.
        int frames = 0;
        while (voice.State() != AudioVoiceState::Stopped && frames < limit) {
            AudioDevice::Advance(Frame);
            ++frames;
        }
        return frames;
    }
};

TEST_F(AudioVoiceTest, PlaybackEndsAtTheClipsLengthInGameTime) {
    for (double length : {0.05, 0.5, 1.0, 2.3}) {
        SCOPED_TRACE(length);
        AudioVoice voice;
        voice.SetClip(TestClip(length));
        voice.Play();
        ASSERT_TRUE(voice.IsPlaying());
        const int frames = FramesUntilStopped(voice);
        // A 0.5 s clip should take 30 steps and a 1.0 s clip 60; the slack of one step absorbs the
        // rounding of many added sixtieths.
        EXPECT_NEAR(frames, std::ceil(length * 60.0), 1.0);
        // The slack above would also accept a voice that ends a step early. This bound does not:
        // the steps taken must cover the whole clip, apart from rounding.
        EXPECT_GE(frames * Frame, length - 1e-9);
        // A voice that has ended reads position zero, not the clip's length.
        EXPECT_DOUBLE_EQ(voice.Time(), 0.0);
    }
}

// A silent output needs only a clip's length: a clip of frames without samples plays and
// ends on the same frame as one with them.
TEST_F(AudioVoiceTest, ALengthOnlyClipPlaysAsLongAsTheSoundItStandsFor) {
    for (double length : {0.05, 1.0, 2.3}) {
        SCOPED_TRACE(length);
        const auto made = TestClip(length);
        AudioVoice sound, silence;
        sound.SetClip(made);
        silence.SetClip(std::make_shared<const Platform::AudioClip>(Platform::AudioClip::Silence(
            "silence", made->Channels(), made->SampleRate(), made->FrameCount())));
        sound.Play();
        // The two voices run one after the other because the helper advances the shared device:
        // started together, the second would use up its clip while the first is being counted.
        const int soundFrames = FramesUntilStopped(sound);
        silence.Play();
        ASSERT_TRUE(silence.IsPlaying());
        EXPECT_EQ(FramesUntilStopped(silence), soundFrames);
    }
}

TEST_F(AudioVoiceTest, PositionFollowsGameTime) {
    AudioVoice voice;
    voice.SetClip(TestClip(1.0));
    voice.Play();
    AudioDevice::Advance(0.25);
    EXPECT_NEAR(voice.Time(), 0.25, 1e-9);
    // A seek during playback carries on from the new position: 0.9 plus 0.05 gives 0.95, and the
    // last 0.06 reaches 1.01, past the end of the 1 s clip.
    voice.SetTime(0.9);
    AudioDevice::Advance(0.05);
    EXPECT_NEAR(voice.Time(), 0.95, 1e-9);
    AudioDevice::Advance(0.06);
    EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(AudioVoiceTest, PauseHoldsThePositionAndResumeCarriesOn) {
    AudioVoice voice;
    voice.SetClip(TestClip(1.0));
    voice.Play();
    AudioDevice::Advance(0.4);
    voice.Pause();
    EXPECT_TRUE(voice.IsPaused());
    EXPECT_FALSE(voice.IsPlaying());
    AudioDevice::Advance(5.0);  // a paused voice has not finished
    EXPECT_TRUE(voice.IsPaused());
    EXPECT_NEAR(voice.Time(), 0.4, 1e-9);

    voice.Resume();
    EXPECT_TRUE(voice.IsPlaying());
    // The held 0.4 plus 0.59 is 0.99, just short of the end, and the next 0.02 crosses it. Had the
    // five paused seconds counted, the voice would have ended long before.
    AudioDevice::Advance(0.59);
    EXPECT_TRUE(voice.IsPlaying());
    AudioDevice::Advance(0.02);
    EXPECT_EQ(voice.State(), AudioVoiceState::Stopped);
}

TEST_F(AudioVoiceTest, PauseAndResumeOnlyActFromTheMatchingState) {
    AudioVoice voice;
    voice.SetClip(TestClip(1.0));
    voice.Pause();  // before any play: nothing to pause
    voice.Resume();
    EXPECT_EQ(voice.State(), AudioVoiceState::Stopped);

    voice.Play();
    voice.Resume();  // already playing
    EXPECT_TRUE(voice.IsPlaying());

    voice.Stop();
    voice.Pause();  // a stopped voice does not turn paused
    EXPECT_EQ(voice.State(), AudioVoiceState::Stopped);
    voice.Stop();  // stopping twice is harmless
    EXPECT_EQ(voice.State(), AudioVoiceState::Stopped);
}

TEST_F(AudioVoiceTest, PlayRestartsFromTheStartEvenWhenPaused) {
    AudioVoice voice;
    voice.SetClip(TestClip(1.0));
    voice.Play();
    AudioDevice::Advance(0.7);
    voice.Pause();
    voice.Play();
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_DOUBLE_EQ(voice.Time(), 0.0);
    // Carrying on from 0.7 would end after about 18 steps, so 60 shows that the whole clip is
    // played again.
    EXPECT_NEAR(FramesUntilStopped(voice), 60, 1);
}

TEST_F(AudioVoiceTest, ALoopingVoiceNeverEndsByItself) {
    AudioVoice voice;
    voice.SetClip(TestClip(0.5));
    voice.SetLoop(true);
    voice.Play();
    for (int i = 0; i < 600; ++i) AudioDevice::Advance(Frame);  // ten seconds, twenty passes
    EXPECT_TRUE(voice.IsPlaying());
    // A single step longer than two passes, so the position has to wrap by remainder and not by
    // taking off one length: 11.2 s modulo 0.5 leaves 0.2.
    AudioDevice::Advance(1.2);
    EXPECT_NEAR(voice.Time(), std::fmod(10.0 + 1.2, 0.5), 1e-6);

    // Taking the loop off lets the current pass finish.
    voice.SetLoop(false);
    // About 0.3 s of the pass is left. The two steps stop 0.01 s before its end and then go 0.01 s
    // past it.
    const double left = 0.5 - voice.Time();
    AudioDevice::Advance(left - 0.01);
    EXPECT_TRUE(voice.IsPlaying());
    AudioDevice::Advance(0.02);
    EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(AudioVoiceTest, VolumeIsClampedAndReachesTheOutputWhenSetBeforeOrDuringPlay) {
    AudioVoice voice;
    voice.SetClip(TestClip(1.0));
    voice.SetVolume(0.25f);
    voice.Play();
    // The backend knows the voice by this id, so it must be a real one before the output is asked
    // for its volume.
    ASSERT_NE(voice.Id(), 0);
    EXPECT_FLOAT_EQ(Output().Volume(voice.Id()), 0.25f);

    voice.SetVolume(0.7355f);
    EXPECT_FLOAT_EQ(Output().Volume(voice.Id()), 0.7355f);
    // Values outside 0 to 1 are cut to the nearest end, and the output receives the cut value: 1.7
    // arrives as 1 and -0.3 as 0.
    voice.SetVolume(1.7f);
    EXPECT_FLOAT_EQ(voice.Volume(), 1.0f);
    EXPECT_FLOAT_EQ(Output().Volume(voice.Id()), 1.0f);
    voice.SetVolume(-0.3f);
    EXPECT_FLOAT_EQ(Output().Volume(voice.Id()), 0.0f);
    // A silent voice still plays and still ends on time.
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_NEAR(FramesUntilStopped(voice), 60, 1);
}

TEST_F(AudioVoiceTest, SpatialBlendIsKeptWithinRange) {
    AudioVoice voice;
    EXPECT_FLOAT_EQ(voice.SpatialBlend(), 0.0f);
    voice.SetSpatialBlend(1.0f);
    EXPECT_FLOAT_EQ(voice.SpatialBlend(), 1.0f);
    voice.SetSpatialBlend(3.0f);
    EXPECT_FLOAT_EQ(voice.SpatialBlend(), 1.0f);
    voice.SetSpatialBlend(-1.0f);
    EXPECT_FLOAT_EQ(voice.SpatialBlend(), 0.0f);
}

TEST_F(AudioVoiceTest, AVoiceWithNothingToPlayStaysStopped) {
    const auto empty = std::make_shared<const Platform::AudioClip>("empty", 1, 1000, std::vector<float>{});
    // Covers both ways of having nothing to play: a null clip pointer and a clip with no frames.
    for (const auto& clip : {std::shared_ptr<const Platform::AudioClip>{}, empty}) {
        AudioVoice voice;
        voice.SetClip(clip);
        voice.Play();
        EXPECT_EQ(voice.State(), AudioVoiceState::Stopped);
        EXPECT_DOUBLE_EQ(voice.Time(), 0.0);
    }
}

TEST_F(AudioVoiceTest, ChangingTheClipStopsTheVoice) {
    AudioVoice voice;
    voice.SetClip(TestClip(1.0));
    voice.Play();
    AudioDevice::Advance(0.3);
    voice.SetClip(TestClip(2.0));
    EXPECT_EQ(voice.State(), AudioVoiceState::Stopped);
    voice.Play();
    // The 120 steps are the full 2 s of the new clip, so neither the old length nor the 0.3 s
    // already played carries over.
    EXPECT_NEAR(FramesUntilStopped(voice), 120, 1);
}

TEST_F(AudioVoiceTest, VoicesTakeASlotOnlyWhenPlayedAndGiveItBack) {
    {
        AudioVoice idle;
        idle.SetClip(TestClip(1.0));
        idle.SetVolume(0.5f);
        EXPECT_EQ(Output().VoiceCount(), 0);

        AudioVoice played;
        played.SetClip(TestClip(1.0));
        played.Play();
        EXPECT_EQ(Output().VoiceCount(), 1);

        // The move hands the slot over without taking a second one, and the source must not free
        // it afterwards.
        AudioVoice moved = std::move(played);
        EXPECT_EQ(Output().VoiceCount(), 1);
        EXPECT_TRUE(moved.IsPlaying());
        EXPECT_FALSE(played.IsPlaying());  // NOLINT: a moved-from voice is an idle one

        played = std::move(moved);
        EXPECT_TRUE(played.IsPlaying());
        EXPECT_EQ(Output().VoiceCount(), 1);
    }
    // Leaving the scope has destroyed the voices, and the one slot taken is free again.
    EXPECT_EQ(Output().VoiceCount(), 0);
}

TEST_F(AudioVoiceTest, AVoiceOutlivingItsOutputFallsSilentAndPlaysOnTheNextOne) {
    AudioVoice voice;
    voice.SetClip(TestClip(1.0));
    voice.SetVolume(0.4f);
    voice.Play();
    // The voice still refers to the closed output here, so the calls that follow must cope with a
    // backend that is gone.
    AudioDevice::Close();
    EXPECT_EQ(voice.State(), AudioVoiceState::Stopped);
    voice.Pause();
    voice.SetTime(0.5);
    voice.Stop();
    EXPECT_DOUBLE_EQ(voice.Time(), 0.0);

    AudioDevice::OpenNull();
    voice.Play();
    EXPECT_TRUE(voice.IsPlaying());
    // The volume is kept in the voice itself, which is how it reaches a backend opened after
    // SetVolume was called.
    EXPECT_FLOAT_EQ(Output().Volume(voice.Id()), 0.4f);
    EXPECT_NEAR(FramesUntilStopped(voice), 60, 1);
}

TEST_F(AudioVoiceTest, NothingOpenedMeansTheSilentOutput) {
    // SetUp has already opened the null device, so it is closed first to reach the state where
    // nothing is open.
    AudioDevice::Close();
    Platform::LogCapture log;
    AudioVoice voice;
    voice.SetClip(TestClip(0.5));
    voice.Play();
    EXPECT_TRUE(AudioDevice::IsSilent());
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_NEAR(FramesUntilStopped(voice), 30, 1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioVoiceTest, AdvanceIgnoresNegativeAndNotANumberTime) {
    AudioVoice voice;
    voice.SetClip(TestClip(1.0));
    voice.Play();
    AudioDevice::Advance(0.5);
    AudioDevice::Advance(-3.0);
    // NaN needs its own care: it compares false with everything, so a plain test for less than
    // zero lets it through, and once added it would leave the position NaN from then on.
    AudioDevice::Advance(std::nan(""));
    EXPECT_NEAR(voice.Time(), 0.5, 1e-9);
    EXPECT_TRUE(voice.IsPlaying());
}

}  // namespace
