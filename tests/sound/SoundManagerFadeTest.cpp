/*
 * Fades players through the manager's ChangeVolume and reads the volume back as frames go by. The
 * call takes a definition, a target and a time in seconds, and the frames that follow carry the
 * change out on the matching players. The definition's own volume, the player's slot and its
 * clip's running time are expected to stay out of it.
 */
#include "tests/sound/SoundFixture.h"

namespace {

using SoundManagerFadeTest = SoundFixture;

TEST_F(SoundManagerFadeTest, TheLoseFadeKeepsThePlayerAndTheRestartFadeBringsItBack) {
    SoundConfig* music = Music();
    SoundPlayer* player = PlayMusic(music);
    Seconds(1);

    // 0.3 s is 18 frames. The look after 0.1 s, frame 6, must fall strictly between the ends,
    // which a jump to zero would not; by 0.4 s the fade is over.
    Manager().ChangeVolume(music, 0, 0.3f);
    Seconds(0.1);
    const float early = player->Source()->Volume();
    EXPECT_LT(early, 0.7355f);
    EXPECT_GT(early, 0.0f);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(player->Source()->Volume(), 0.0f);
    EXPECT_FLOAT_EQ(HeardVolume(*player), 0.0f);
    // Silent, but still playing and still counted.
    EXPECT_TRUE(player->Source()->IsPlaying());
    EXPECT_EQ(Count("music_background"), 1);
    // The silent player still holds the one slot, so playing the music again is refused; only a
    // second fade makes it heard.
    EXPECT_EQ(PlayMusic(music), nullptr);

    Manager().ChangeVolume(music, 0.7355f, 0.3f);
    Seconds(0.4);
    ASSERT_EQ(LivePlayers(), 1);
    EXPECT_EQ(Manager().Players().front().Get(), player);
    EXPECT_FLOAT_EQ(HeardVolume(*player), 0.7355f);
    EXPECT_FLOAT_EQ(music->Volume(), 0.7355f);
}

TEST_F(SoundManagerFadeTest, AFadeLeavesTheDefinitionSoTheNextPlayerStartsAtItsVolume) {
    SoundConfig* lose = Sound("sound_lose", 0.5, 1, false, 0.9f);
    SoundPlayer* player = PlayEffect(lose);
    Frame();
    Manager().ChangeVolume(lose, 0.1f, 0.1f);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(player->Source()->Volume(), 0.1f);
    EXPECT_FLOAT_EQ(lose->Volume(), 0.9f);
    // 0.7 s after the fade was asked for, the 0.5 s clip is over and its slot is free; otherwise
    // the next play would return null.
    Seconds(0.5);  // ended
    SoundPlayer* next = PlayEffect(lose);
    ASSERT_NE(next, nullptr);
    EXPECT_FLOAT_EQ(next->Source()->Volume(), 0.9f);
}

TEST_F(SoundManagerFadeTest, AFadeTouchesOnlyTheMatchingPlayers) {
    SoundConfig* music = Music();
    SoundConfig* stack = Sound("sound_stack", 5.0, 1, false, 0.9f);
    SoundPlayer* tune = PlayMusic(music);
    SoundPlayer* knock = PlayEffect(stack);
    Frame();
    Manager().ChangeVolume(music, 0.2f, 0.1f);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(tune->Source()->Volume(), 0.2f);
    EXPECT_FLOAT_EQ(knock->Source()->Volume(), 0.9f);
}

TEST_F(SoundManagerFadeTest, AFadeOnAStoppedOrDestroyedPlayerDoesNoHarm) {
    SoundConfig* music = Music();
    SoundPlayer* player = PlayMusic(music);
    Platform::Ref<SoundPlayer> alive(player);
    Frame();
    Manager().ChangeVolume(music, 0, 1.0f);
    Seconds(0.2);
    Manager().Stop(player);  // the fade is still running
    // Runs past the fade's full second, so a step still aimed at the stopped player would show
    // here.
    Seconds(1.2);
    EXPECT_FALSE(alive);

    // And a fade asked for after the player has gone finds nothing to fade.
    Manager().ChangeVolume(music, 0.5f, 0.3f);
    Seconds(0.5);
    EXPECT_EQ(LivePlayers(), 0);
    EXPECT_EQ(Output().VoiceCount(), 0);
    EXPECT_EQ(log.CountLevel(Platform::Log::Level::Error), 0);
}

TEST_F(SoundManagerFadeTest, PlayersFadedToZeroStillEndWhenTheirClipEnds) {
    SoundConfig* bomb = Sound("sound_explosion", 0.5);
    SoundPlayer* player = PlayEffect(bomb);
    Platform::Ref<SoundPlayer> alive(player);
    Manager().ChangeVolume(bomb, 0, 0.1f);
    const int frames = FramesUntil([&] { return !alive; });
    // 0.5 s is 30 frames, and one more goes first because a player starts sounding on the frame
    // after its play.
    EXPECT_NEAR(frames, 31, 2);
    EXPECT_EQ(Count("sound_explosion"), 0);
}

}  // namespace
