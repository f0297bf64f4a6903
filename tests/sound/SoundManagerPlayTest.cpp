/*
 * Plays effects and music through the sound manager on a silent output and checks which requests
 * get a player, which are refused and what each leaves behind. An accepted request makes a player
 * and takes a slot in its sound's entry at once; the sound itself starts with the next engine
 * frame, and the slot is freed when the player ends. The checks therefore read the manager both
 * before and after running frames. Count tells the outcomes apart: -1 means no entry was made, 0
 * an entry with no slot in use.
 */
#include <string>

#include "platform/Transform.h"
#include "tests/sound/SoundFixture.h"

namespace {

using SoundManagerPlayTest = SoundFixture;

TEST_F(SoundManagerPlayTest, EachSwitchGatesOnlyItsOwnKind) {
    struct Case {
        bool sound, music;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("sound ") + (c.sound ? "on" : "off") + ", music " + (c.music ? "on" : "off"));
        // The ids carry the two switches as digits, so {true, false} gives effect_10 and music_10.
        // Each case needs ids of its own: an entry left by an earlier case would make Count return
        // 0 or more where a refusal must show -1.
        SoundConfig* effect = Sound("effect_" + std::to_string(c.sound) + std::to_string(c.music));
        SoundConfig* music = Music("music_" + std::to_string(c.sound) + std::to_string(c.music));
        Manager().SetSoundEnabled(c.sound);
        Manager().SetMusicEnabled(c.music);

        EXPECT_EQ(PlayEffect(effect) != nullptr, c.sound);
        EXPECT_EQ(PlayMusic(music) != nullptr, c.music);
        // A refused request leaves no trace: no entry is made for it.
        EXPECT_EQ(Count(effect->Uid()), c.sound ? 1 : -1);
        EXPECT_EQ(Count(music->Uid()), c.music ? 1 : -1);
    }
}

// A video holds the music off without touching the player's choice; the choice made during the
// hold is the one the music comes back to.
TEST_F(SoundManagerPlayTest, AHeldOffMusicKeepsThePlayersChoiceAndReturnsToIt) {
    struct Case {
        const char* name;
        bool before;
        int changeDuringHold;  // -1: none, else the player's new choice
        bool after;
    } cases[] = {{"on, untouched", true, -1, true},
                 {"off, untouched", false, -1, false},
                 {"on, switched off meanwhile", true, 0, false},
                 {"off, switched on meanwhile", false, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundConfig* music = Music(std::string("held_") + c.name);
        Manager().SetMusicEnabled(c.before);
        Manager().HoldMusicOff(true);
        Manager().HoldMusicOff(true);  // a second video's hold is the same hold
        // MusicEnabled is the state in effect, while PlayerMusicChoice keeps the wish beneath it.
        // In "on, switched off meanwhile" the choice goes from true to false during the hold,
        // MusicEnabled stays false throughout, and the release leaves both false.
        EXPECT_FALSE(Manager().MusicEnabled());
        EXPECT_EQ(PlayMusic(music), nullptr) << "no music while held";
        EXPECT_TRUE(Manager().MusicHeldOff());
        if (c.changeDuringHold >= 0) Manager().SetMusicEnabled(c.changeDuringHold == 1);
        EXPECT_FALSE(Manager().MusicEnabled()) << "a choice made now waits for the hold's end";
        EXPECT_EQ(Manager().PlayerMusicChoice(), c.changeDuringHold < 0 ? c.before : c.changeDuringHold == 1);
        // One release has to end both holds above. If holds were counted, the music would still be
        // held off here.
        Manager().HoldMusicOff(false);
        EXPECT_FALSE(Manager().MusicHeldOff());
        EXPECT_EQ(Manager().MusicEnabled(), c.after);
        EXPECT_EQ(Manager().PlayerMusicChoice(), c.after);
    }
}

TEST_F(SoundManagerPlayTest, CapOfOneRefusesASecondPlayUntilTheFirstHasEnded) {
    SoundConfig* lose = Sound("sound_lose", 0.5);
    SoundPlayer* first = PlayEffect(lose);
    ASSERT_NE(first, nullptr);
    // The player is destroyed when it ends, which would leave the raw pointer dangling; the Ref
    // turns false instead and can be polled.
    Platform::Ref<SoundPlayer> alive(first);

    Frame();
    EXPECT_EQ(PlayEffect(lose), nullptr);
    EXPECT_EQ(Count("sound_lose"), 1);
    EXPECT_EQ(LivePlayers(), 1);

    // Ended by its watcher after its length of game time, not before.
    const int frames = FramesUntil([&] { return !alive; });
    // 0.5 s at 60 frames a second is 30 frames. The frame already run above and those spent on
    // starting and ending shift the count a little, hence the tolerance. A player that never ended
    // would run into FramesUntil's limit of 6000 and fail here.
    EXPECT_NEAR(frames, 30, 2);
    // The entry outlives its player, so this is 0 and not -1.
    EXPECT_EQ(Count("sound_lose"), 0);
    EXPECT_EQ(LivePlayers(), 0);
    EXPECT_NE(PlayEffect(lose), nullptr);
}

TEST_F(SoundManagerPlayTest, PlayingTheMusicAgainWhileItPlaysChangesNothing) {
    SoundConfig* music = Music();
    SoundPlayer* player = PlayMusic(music);
    ASSERT_NE(player, nullptr);
    Seconds(1);
    // Music() sets a cap of one, and its looping 20 s clip still holds that slot after a second.
    // The pointer comparison below shows that the running player was kept, not replaced by a new
    // one.
    EXPECT_EQ(PlayMusic(music), nullptr);
    EXPECT_EQ(LivePlayers(), 1);
    EXPECT_EQ(Manager().Players().front().Get(), player);
    EXPECT_TRUE(player->Source()->IsPlaying());
    EXPECT_EQ(Output().VoiceCount(), 1);
}

TEST_F(SoundManagerPlayTest, TheCapCountsLivePlayersOfOneSound) {
    SoundConfig* stack = Sound("sound_stack", 0.3, 3);
    // No frame runs between these plays, so a slot has to be taken when the play is asked for, not
    // when the sound starts.
    for (int i = 0; i < 3; ++i) EXPECT_NE(PlayEffect(stack), nullptr) << i;
    EXPECT_EQ(PlayEffect(stack), nullptr);
    EXPECT_EQ(Count("sound_stack"), 3);
    // 0.4 s is 24 frames and the 0.3 s clip needs about 18, which leaves a few for the players to
    // end.
    Seconds(0.4);
    EXPECT_EQ(Count("sound_stack"), 0);
    EXPECT_EQ(Output().VoiceCount(), 0);  // every voice went with its player
}

TEST_F(SoundManagerPlayTest, APlayerTakesTheDefinitionsSettingsAndSoundsFromTheNextFrame) {
    SoundConfig* sound = Sound("sound_unstack", 0.5, 2, true, 0.8f);
    SoundPlayer* stereo = Manager().Play(sound, nullptr, false, true, false);
    // Differs from the call above only in the fourth argument, which decides between a spatial
    // blend of 1 and 0. The cap of 2 lets both live at once.
    SoundPlayer* flat = Manager().Play(sound, nullptr, false, false, false);
    ASSERT_NE(stereo, nullptr);
    ASSERT_NE(flat, nullptr);
    Platform::AudioSource* source = stereo->Source();
    EXPECT_EQ(stereo->SoundId(), "sound_unstack");
    EXPECT_EQ(source->Clip(), sound->_clips.front());
    EXPECT_FLOAT_EQ(source->Volume(), 0.8f);
    EXPECT_TRUE(source->Loop());
    EXPECT_FLOAT_EQ(source->SpatialBlend(), 1.0f);
    EXPECT_FLOAT_EQ(flat->Source()->SpatialBlend(), 0.0f);
    EXPECT_FALSE(source->IsPlaying());

    Frame();
    EXPECT_TRUE(source->IsPlaying());
    // Asks the output and not the source, which proves that the volume reached the voice.
    EXPECT_FLOAT_EQ(HeardVolume(*stereo), 0.8f);
    Seconds(2);  // looping: it never ends by itself
    // Two seconds is four times the clip's length, so without looping both players would be gone
    // and the count would be 0.
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(Count("sound_unstack"), 2);
}

TEST_F(SoundManagerPlayTest, AParentPlacesThePlayerAndABoundOneFollowsIt) {
    Platform::GameObject* holder = engine.GetScene().CreateObject("Bomb");
    holder->GetTransform().SetPosition({3, 1, -2});
    holder->GetTransform().SetEulerAngles({0, 90, 0});
    SoundConfig* sound = Sound("sound_explosion", 1.0, 2);
    SoundPlayer* loose = Manager().Play(sound, &holder->GetTransform(), false, true, false);
    SoundPlayer* bound = Manager().Play(sound, &holder->GetTransform(), true, true, false);
    ASSERT_NE(loose, nullptr);
    ASSERT_NE(bound, nullptr);
    for (SoundPlayer* p : {loose, bound}) {
        EXPECT_NEAR(p->GetTransform().Position().x, 3, 1e-5);
        EXPECT_NEAR(p->GetTransform().EulerAngles().y, 90, 1e-3);
    }
    // No frame runs after this move: the bound player follows at once, while the loose one only
    // took the holder's place and rotation when it was made and stays at x 3.
    holder->GetTransform().SetPosition({10, 1, -2});
    EXPECT_NEAR(bound->GetTransform().Position().x, 10, 1e-5);
    EXPECT_NEAR(loose->GetTransform().Position().x, 3, 1e-5);
    EXPECT_EQ(loose->GetTransform().Parent(), nullptr);
}

TEST_F(SoundManagerPlayTest, ADefinitionWithoutClipsMakesAPlayerThatEndsAtOnce) {
    struct Case {
        const char* name;
        bool isStatic;
    } cases[] = {{"random", false}, {"static", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundConfig* silent = Sound(std::string("sound_empty_") + c.name);
        silent->_clips.clear();
        // Both settings have to cope with an empty clip list.
        silent->_static = c.isStatic;
        SoundPlayer* player = PlayEffect(silent);
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->Source()->Clip(), nullptr);
        // A slot is taken even with nothing to play, and the next frame gives it back.
        EXPECT_EQ(Count(silent->Uid()), 1);
        Platform::Ref<SoundPlayer> alive(player);
        Frame();
        EXPECT_EQ(Count(silent->Uid()), 0);
        EXPECT_FALSE(alive);
        EXPECT_NE(PlayEffect(silent), nullptr);
        // Lets this second player end too, before the next case begins.
        Frame();
    }
    EXPECT_EQ(log.CountLevel(Platform::Log::Level::Error), 0);
}

TEST_F(SoundManagerPlayTest, ANullDefinitionIsRefusedSilently) {
    EXPECT_EQ(PlayEffect(nullptr), nullptr);
    EXPECT_EQ(PlayMusic(nullptr), nullptr);
    // Stopping, pausing and changing the volume treat null as nothing to do and log nothing,
    // unlike a play without uid, which is logged.
    Manager().StopAll(static_cast<SoundConfig*>(nullptr));
    Manager().Pause(nullptr);
    Manager().ChangeVolume(nullptr, 0, 0.3f);
    EXPECT_TRUE(Manager().Entries().empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SoundManagerPlayTest, APlayerThatCannotBeMadeIsLoggedAndTakesNoSlot) {
    struct Case {
        const char* name;
        Platform::Template tmpl;
    } cases[] = {
        {"no factory", {"Broken", nullptr}},
        {"no SoundPlayer",
         {"Bare",
          [](Platform::Scene& s) {
              // The factory succeeds here, so the failure comes only from the SoundPlayer
              // component being absent.
              Platform::GameObject* o = s.CreateObject("Bare");
              o->AddComponent<Platform::AudioSource>();
              return o;
          }}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        managerConfig._commonSoundPlayer = c.tmpl;
        SoundConfig* sound = Sound(std::string("sound_") + c.tmpl.name);
        EXPECT_EQ(PlayEffect(sound), nullptr);
        EXPECT_EQ(log.Count("something goes wrong in sound manager on playing " + sound->Uid()), 1);
        // The entry exists, but the failed play holds no slot in it, so the cap is not used up. A
        // request refused by a switch leaves no entry at all.
        EXPECT_EQ(Count(sound->Uid()), 0);
        // Sources start sounding in a frame, so the voice count proves something only after one
        // has run.
        Frame();
        EXPECT_EQ(Output().VoiceCount(), 0);
    }
}

TEST_F(SoundManagerPlayTest, ADefinitionWithoutUidIsLogged) {
    // Played first, so that there is an entry with a taken slot for the nameless sound to disturb.
    SoundConfig* named = Sound("sound_stack");
    ASSERT_NE(PlayEffect(named), nullptr);
    SoundConfig* nameless = Sound("");
    // With an empty id it would match, and take, the stack sound's entry.
    EXPECT_EQ(PlayEffect(nameless), nullptr);
    // The null result alone could also be a refusal by the cap; the log line shows which reason
    // applied.
    EXPECT_EQ(log.Count("something goes wrong in sound manager on playing a sound without uid"), 1);
    EXPECT_EQ(Count("sound_stack"), 1);
}

// The fixture's constructor still fills the library with the manager config, but without the
// installing step the manager cannot find it.
class SoundManagerWithoutLibraryTest : public SoundFixture {
protected:
    void SetUp() override {}  // the library is never installed
};

TEST_F(SoundManagerWithoutLibraryTest, WithoutAConfigEveryPlayIsLoggedAndRefused) {
    SoundConfig* sound = Sound("sound_stack");
    EXPECT_EQ(PlayEffect(sound), nullptr);
    EXPECT_EQ(Manager().Config(), nullptr);
    // Counted after both the play and the Config() call, so the hint appears once and not for each
    // lookup.
    EXPECT_EQ(log.Count("Load library at entry point of your game"), 1);
    EXPECT_EQ(log.Count("something goes wrong in sound manager on playing sound_stack"), 1);
    EXPECT_EQ(Count("sound_stack"), 0);
}

}  // namespace
