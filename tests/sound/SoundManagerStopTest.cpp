/*
 * Ends sounds in the ways open to the game: stopping one player, stopping by id, switching a kind
 * off, loading a scene or destroying a parent. After each, the slots counted per id must agree
 * with the players still alive, because a slot kept too long blocks later plays and one freed
 * twice lets too many through. Stopping silences a player and frees its slot at once, while its
 * object lives until the frame ends. Many tests therefore check before and after a Frame(), and
 * finish with a new play that proves the slot's state.
 */
#include <string>

#include "platform/Scene.h"
#include "tests/sound/SoundFixture.h"

namespace {

using SoundManagerStopTest = SoundFixture;

TEST_F(SoundManagerStopTest, StopAllStopsEveryPlayerWhoseIdContainsTheGivenOne) {
    SoundConfig* stack = Sound("sound_stack", 5.0, 2);
    SoundConfig* bigStack = Sound("sound_stack_big", 5.0);
    SoundConfig* unstack = Sound("sound_unstack", 5.0);  // contains "stack", not "sound_stack"
    SoundConfig* music = Music();
    PlayEffect(stack);
    PlayEffect(stack);
    PlayEffect(bigStack);
    PlayEffect(unstack);
    PlayMusic(music);
    Frame();

    // Ids match by substring, so this also takes "sound_stack_big": three of the five players go
    // and two stay.
    Manager().StopAll(stack);
    EXPECT_EQ(Count("sound_stack"), 0);
    EXPECT_EQ(Count("sound_stack_big"), 0);
    EXPECT_EQ(Count("sound_unstack"), 1);
    EXPECT_EQ(Count("music_background"), 1);
    ASSERT_EQ(LivePlayers(), 2);
    // The list has closed up over the stopped players and kept the order of play.
    EXPECT_EQ(Manager().Players()[0]->SoundId(), "sound_unstack");
    EXPECT_EQ(Manager().Players()[1]->SoundId(), "music_background");

    // An id given as text matches the same way: "stack" is found in "sound_unstack" but not in
    // "music_background".
    Manager().StopAll("stack");
    EXPECT_EQ(Count("sound_unstack"), 0);
    EXPECT_EQ(LivePlayers(), 1);
    Frame();
    EXPECT_EQ(Output().VoiceCount(), 1);
}

TEST_F(SoundManagerStopTest, AStoppedPlayerStoppedAgainFreesNoOtherPlayersSlot) {
    SoundConfig* stack = Sound("sound_stack", 5.0, 2);
    SoundPlayer* first = PlayEffect(stack);
    SoundPlayer* second = PlayEffect(stack);
    ASSERT_NE(second, nullptr);
    Platform::Ref<SoundPlayer> firstRef(first);
    Frame();

    Manager().Stop(first);
    Manager().Stop(first);  // same frame: the object is still there, waiting to go
    // From 2 to 1, not to 0. The second stop must see that this player has already given its slot
    // back, or it would free the one held by the other.
    EXPECT_EQ(Count("sound_stack"), 1);
    EXPECT_FALSE(first->Source()->IsPlaying());  // silent at once
    Frame();
    EXPECT_FALSE(firstRef);
    Manager().Stop(firstRef.Get());  // gone: a null player
    EXPECT_EQ(Count("sound_stack"), 1);

    // The second still holds the last slot: a third play is refused.
    EXPECT_NE(PlayEffect(stack), nullptr);
    EXPECT_EQ(PlayEffect(stack), nullptr);
    EXPECT_TRUE(second->Source()->IsPlaying());
}

TEST_F(SoundManagerStopTest, CountsNeverGoBelowZero) {
    SoundConfig* stack = Sound("sound_stack");
    SoundPlayer* player = PlayEffect(stack);
    Manager().Stop(player);
    // RemoveSound frees a slot by id, with no player involved. The count is already 0 here;
    // without a floor these two calls would take it to -2, and a cap of 1 would then let three
    // plays through.
    Manager().RemoveSound("sound_stack");
    Manager().RemoveSound("sound_stack");
    // An id with no entry is ignored.
    Manager().RemoveSound("no_such_sound");
    EXPECT_EQ(Count("sound_stack"), 0);
    Frame();
    // One release makes room for one play, not more.
    EXPECT_NE(PlayEffect(stack), nullptr);
    EXPECT_EQ(PlayEffect(stack), nullptr);
}

TEST_F(SoundManagerStopTest, PauseTogglesAndAPausedPlayerKeepsItsSlot) {
    SoundConfig* lose = Sound("sound_lose", 0.5);
    SoundPlayer* player = PlayEffect(lose);
    Platform::Ref<SoundPlayer> alive(player);
    Seconds(0.2);
    Manager().Pause(lose);
    EXPECT_TRUE(player->Source()->IsPaused());
    Seconds(3);  // a paused sound has not finished
    EXPECT_TRUE(alive);
    EXPECT_EQ(Count("sound_lose"), 1);
    // Three seconds, six times the clip's length, have gone by and the position has not moved, so
    // a player's end cannot be timed by game time alone.
    EXPECT_NEAR(player->Source()->Time(), 0.2, 0.02);

    // The same call resumes a paused sound.
    Manager().Pause(lose);
    EXPECT_TRUE(player->Source()->IsPlaying());
    const int frames = FramesUntil([&] { return !alive; });
    EXPECT_NEAR(frames, 18, 2);  // the 0.3 s left of it
    EXPECT_EQ(Count("sound_lose"), 0);
}

TEST_F(SoundManagerStopTest, MusicOffStopsAtOnceAndOnAgainPlaysNothingUntilPlayed) {
    SoundConfig* music = Music();
    SoundConfig* stack = Sound("sound_stack", 5.0);
    SoundPlayer* player = PlayMusic(music);
    PlayEffect(stack);
    Platform::Ref<SoundPlayer> alive(player);
    Seconds(1);

    Manager().SetMusicEnabled(false);
    EXPECT_FALSE(player->Source()->IsPlaying());
    // The slot is free before any frame has run, although the object is still waiting to go.
    EXPECT_EQ(Count("music_background"), 0);
    EXPECT_EQ(Count("sound_stack"), 1);  // effects go on
    Frame();
    EXPECT_FALSE(alive);

    Manager().SetMusicEnabled(true);
    Seconds(1);
    // The one left is the 5 s effect, still sounding; the music has not come back.
    EXPECT_EQ(LivePlayers(), 1);
    EXPECT_EQ(Output().VoiceCount(), 1);
    SoundPlayer* again = PlayMusic(music);
    ASSERT_NE(again, nullptr);
    Frame();
    EXPECT_TRUE(again->Source()->IsPlaying());
    // One frame of play, so the clip began at zero and did not pick up at the second where it was
    // cut off.
    EXPECT_NEAR(again->Source()->Time(), FrameSeconds, 1e-6);  // from the start
}

TEST_F(SoundManagerStopTest, SoundOffStopsEveryEffectButNotTheMusic) {
    SoundConfig* music = Music();
    SoundConfig* stack = Sound("sound_stack", 5.0, 3);
    SoundConfig* bomb = Sound("sound_explosion", 5.0);
    PlayMusic(music);
    PlayEffect(stack);
    PlayEffect(stack);
    PlayEffect(bomb);
    Frame();

    Manager().SetSoundEnabled(false);
    EXPECT_EQ(Count("sound_stack"), 0);
    EXPECT_EQ(Count("sound_explosion"), 0);
    // Three effect players over two ids are gone, and the music, kept in entries of its own, is
    // untouched.
    EXPECT_EQ(LivePlayers(), 1);
    EXPECT_EQ(Manager().Players().front()->SoundId(), "music_background");
    Manager().SetSoundEnabled(true);
    Frame();
    EXPECT_EQ(LivePlayers(), 1);  // nothing restarts by itself
    EXPECT_NE(PlayEffect(stack), nullptr);
}

TEST_F(SoundManagerStopTest, ASceneLoadStartsTheCountsOverSoTheNewSceneCanPlayItsMusic) {
    auto& scene = engine.GetScene();
    scene.RegisterScene("Game", [](Platform::Scene&) {});
    // Puts the test in a named, empty scene first, so that the load below is a reload of the same
    // one.
    scene.LoadSceneNow("Game");
    SoundConfig* music = Music();
    SoundConfig* stack = Sound("sound_stack", 5.0);
    SoundPlayer* old = PlayMusic(music);
    PlayEffect(stack);
    Platform::Ref<SoundPlayer> oldRef(old);
    Frame();
    // Shows the slot really is taken before the load; the play after it then succeeds only because
    // the counts were cleared.
    EXPECT_EQ(PlayMusic(music), nullptr);

    // Takes effect during the next frame, unlike LoadSceneNow.
    scene.LoadScene("Game");
    Frame();
    EXPECT_FALSE(oldRef);  // went with its scene
    EXPECT_TRUE(SoundPool::SoundManager::HasInstance());
    EXPECT_TRUE(Manager().Entries().empty());
    EXPECT_TRUE(Manager().MusicEntries().empty());
    EXPECT_TRUE(Manager().Players().empty());
    EXPECT_NE(PlayMusic(music), nullptr);
    Frame();
    EXPECT_EQ(Output().VoiceCount(), 1);
}

TEST_F(SoundManagerStopTest, APlayerDestroyedWithItsParentGivesItsSlotBack) {
    Platform::GameObject* bomb = engine.GetScene().CreateObject("Bomb");
    SoundConfig* boom = Sound("sound_explosion", 5.0);
    // Bound, so the player is a child of the bomb and is destroyed with it. Nothing here calls
    // Stop; the slot has to come back through the destruction itself.
    ASSERT_NE(Manager().Play(boom, &bomb->GetTransform(), true, true, false), nullptr);
    Frame();
    engine.GetScene().Destroy(bomb);
    Frame();
    EXPECT_EQ(Count("sound_explosion"), 0);
    EXPECT_EQ(LivePlayers(), 0);
    EXPECT_TRUE(Manager().Players().empty());
    EXPECT_EQ(Output().VoiceCount(), 0);
    EXPECT_NE(PlayEffect(boom), nullptr);
}

TEST_F(SoundManagerStopTest, AParentBeingDestroyedIsTreatedAsAbsent) {
    Platform::GameObject* bomb = engine.GetScene().CreateObject("Bomb");
    bomb->GetTransform().SetPosition({5, 0, 0});
    engine.GetScene().Destroy(bomb);  // goes at the end of the frame
    // Asks to be bound, yet must end up without a parent: as a child of the bomb it would be
    // destroyed with it at the end of this very frame.
    SoundPlayer* player = Manager().Play(Sound("sound_explosion", 1.0), &bomb->GetTransform(), true, true, false);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetTransform().Parent(), nullptr);
    Frame();
    EXPECT_EQ(LivePlayers(), 1);
    EXPECT_TRUE(player->Source()->IsPlaying());
}

}  // namespace
