// The music is made while the game runs: the first frames go on without it, the hand-over
// rule decides the frame it joins, and a sound asked for meanwhile starts once it is there.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/PendingClip.h"
#include "sound/GameSounds.h"

using Platform::PendingClip;

namespace {

class MusicStartTest : public ::testing::Test {
protected:
    MusicStartTest() { Platform::AudioDevice::OpenNull(); }
    ~MusicStartTest() override {
        PendingClip::Hold(false);
        PendingClip::SetHandOver(PendingClip::HandOver::AtOnce);
        Platform::AudioDevice::Close();
    }
    Platform::Engine engine;
};

TEST_F(MusicStartTest, EachRuleHandsOverTheSameMusicAsMadeAtOnce) {
    const auto atOnce = SoundPool::GameSounds::MakeMusic();
    ASSERT_TRUE(atOnce && !atOnce->Empty());
    for (auto rule : {PendingClip::HandOver::AtOnce, PendingClip::HandOver::AtSecondFrame,
                      PendingClip::HandOver::WhenReady}) {
        // The rule is set before the clip is started, so that the whole making runs under it.
        PendingClip::SetHandOver(rule);
        auto pending = PendingClip::Start(std::make_unique<SoundPool::MusicRecipe>());
        if (rule == PendingClip::HandOver::AtOnce) {
            ASSERT_TRUE(pending->Clip());
        } else if (rule == PendingClip::HandOver::AtSecondFrame) {
            engine.Frame(1.0f / 60);
            EXPECT_FALSE(pending->Clip()) << "a driven run gets the music at its second frame, not before";
            engine.Frame(1.0f / 60);
            ASSERT_TRUE(pending->Clip()) << "and then surely";
        } else {
            // Frames here take no real time: wait for the worker, then the next frame's end.
            for (int ms = 0; ms < 20000 && !pending->Done(); ++ms)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // The wait above gives up after 20000 short sleeps, so a worker that never finishes
            // fails here instead of hanging the run.
            ASSERT_TRUE(pending->Done());
            EXPECT_FALSE(pending->Clip()) << "handed over only at a frame's end";
            engine.Frame(1.0f / 60);
            ASSERT_TRUE(pending->Clip());
        }
        // Compares sample by sample: making the music in steps or on a worker must not change a
        // single value.
        EXPECT_EQ(pending->Clip()->Samples(), atOnce->Samples());
    }
}

// A page holds the making back until its first frame is shown: held frames hand over nothing,
// and once let go the clips are the very ones made at once, sample for sample.
TEST_F(MusicStartTest, HeldFramesHandOverNothingAndThenTheSameClips) {
    const auto music = SoundPool::GameSounds::MakeMusic();
    const auto explosion = SoundPool::GameSounds::MakeExplosion();
    PendingClip::SetHandOver(PendingClip::HandOver::WhenReady);
    PendingClip::Hold(true);
    auto pendingMusic = PendingClip::Start(std::make_unique<SoundPool::MusicRecipe>());
    auto pendingExplosion = PendingClip::Start(std::make_unique<SoundPool::EffectRecipe>(&SoundPool::GameSounds::MakeExplosion));
    for (int ms = 0; ms < 20000 && !(pendingMusic->Done() && pendingExplosion->Done()); ++ms) {
        engine.Frame(1.0f / 60);  // a build without threads would make nothing at all here
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(pendingMusic->Clip()) << "held";
    EXPECT_FALSE(pendingExplosion->Clip()) << "held";
    PendingClip::Hold(false);
    for (int frame = 0; frame < 100000 && !(pendingMusic->Clip() && pendingExplosion->Clip()); ++frame)
        engine.Frame(1.0f / 60);
    ASSERT_TRUE(pendingMusic->Clip() && pendingExplosion->Clip());
    EXPECT_EQ(pendingMusic->Clip()->Samples(), music->Samples());
    EXPECT_EQ(pendingExplosion->Clip()->Samples(), explosion->Samples());
}

TEST_F(MusicStartTest, ALeftUnfinishedMusicIsLetGoWithoutWaitingForIt) {
    PendingClip::SetHandOver(PendingClip::HandOver::WhenReady);
    // Several rounds start and drop a clip straight away, giving the worker more than one chance
    // to be caught mid-work.
    for (int i = 0; i < 5; ++i) {
        auto pending = PendingClip::Start(std::make_unique<SoundPool::MusicRecipe>());
        pending.reset();  // the worker stops at its next step; nothing is left running
    }
    // Runs a frame with the clips already gone; its hand-over step must cope with owners that no
    // longer exist.
    engine.Frame(1.0f / 60);
}

TEST_F(MusicStartTest, FinishMakesTheRestAtOnce) {
    PendingClip::SetHandOver(PendingClip::HandOver::WhenReady);
    auto pending = PendingClip::Start(std::make_unique<SoundPool::MusicRecipe>());
    // Under this rule a clip otherwise arrives at a frame's end. No frame runs here, so the clip
    // can only come from this call.
    pending->Finish();
    ASSERT_TRUE(pending->Clip());
    EXPECT_NEAR(pending->Clip()->Length(), SoundPool::GameSounds::MusicLength, 0.01);
}

}  // namespace

#include "sound/SoundFixture.h"
#include "sound/SoundPlayer.h"

namespace {

class MusicWaitTest : public SoundFixture {
protected:
    // Done in the destructor so that the rule is also restored when a failed assertion ends the
    // test early.
    ~MusicWaitTest() override { PendingClip::SetHandOver(PendingClip::HandOver::AtOnce); }
};

TEST_F(MusicWaitTest, MusicAskedForBeforeItIsMadeStartsAtTheSecondFrameAndKeepsAPause) {
    PendingClip::SetHandOver(PendingClip::HandOver::AtSecondFrame);
    for (bool pauseMeanwhile : {false, true}) {
        SCOPED_TRACE(pauseMeanwhile ? "paused while waiting" : "not paused");
        SoundConfig* music = Music(pauseMeanwhile ? "music_paused" : "music_plain");
        // Having no clips but a pending one puts the definition in the state it has while its
        // music is still being made.
        music->_clips.clear();
        music->_pending = PendingClip::Start(std::make_unique<SoundPool::MusicRecipe>());
        SoundPlayer* player = PlayMusic(music);
        ASSERT_NE(player, nullptr);
        EXPECT_FALSE(player->Source()->Clip());
        // The pause comes before there is a clip to pause, so the player has to remember it until
        // the clip joins.
        if (pauseMeanwhile) player->Pause();
        Frame();
        EXPECT_FALSE(player->Source()->IsPlaying());
        // Three frames have now passed since the start, one more than the hand-over needs.
        Frames(2);
        ASSERT_TRUE(player->Source()->Clip()) << "the clip joins the waiting player";
        // The two rounds must end differently: unpaused, the music starts by itself; paused, it
        // has its clip but stays still.
        EXPECT_EQ(player->Source()->IsPlaying(), !pauseMeanwhile);
        EXPECT_EQ(player->Source()->IsPaused(), pauseMeanwhile);
        EXPECT_EQ(music->Pending(), nullptr);
        EXPECT_EQ(music->_clips.size(), 1u) << "the definition keeps it for the next plays";
        // Stops this round's player so that the next round does not begin with music still
        // playing.
        Manager().Stop(player);
        Frame();
    }
}

}  // namespace
