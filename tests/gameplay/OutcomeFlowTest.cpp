/*
 * Plays whole levels in a booted game to check what follows a win, a loss, a restart and a skip.
 * Spheres are placed or dragged onto the sticks, then frames are run until the state changes or a
 * set time has gone by. The tests look at the level numbers, the plank's animation and angle, the
 * music, the windows, the saved game and the analytics. Analytics build up over the session, so a
 * test notes the length of the event list first and counts from there. Timed checks sit just
 * before and just after the expected moment, which makes the order and size of the waits part of
 * the test.
 */
#include "support/GameFixture.h"

#include <functional>

#include "engagement/RateAppController.h"
#include "foundation/ObjectPool.h"
#include "gameplay/BombController.h"
#include "persistence/DataController.h"
#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "sound/SoundConfig.h"
#include "sound/SoundManager.h"
#include "sound/SoundPlayer.h"
#include "windows/WindowManager.h"

using namespace Platform;
using Configs::BallOnLevelData;

namespace {
// Two spheres that balance: mass 2 on slot 0 (length -3) against mass 3 on slot 5 (length 2).
const std::vector<BallOnLevelData> Pair = {{"Sphere2", 1}, {"Sphere3", 1}};

std::string Text(const Analytics::Event& e, const std::string& key) {
    for (const auto& p : e.params)
        if (p.key == key) {
            if (const auto* s = std::get_if<std::string>(&p.value)) return *s;
            return std::to_string(std::get<int>(p.value));
        }
    return "<none>";
}
}  // namespace

// Adds ways to end a level in a win or a loss, and ways to read the plank, the music and the
// events. The ASSERT checks in the void helpers leave only the helper when they fail; the test
// that called it goes on.
class OutcomeFlowTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The rate-app counter lives for the whole process; each test plays a fresh run, so
        // that wins of earlier tests do not open the prompt over this one's drags.
        RateAppController::SetLvlPassed(0);
    }
    // The start is an index into the session's event list, taken as its size before the action
    // under test. Matching events are copied out in order, so later ones do not alter the result.
    std::vector<Analytics::Event> EventsSince(std::size_t from, const char* name) const {
        std::vector<Analytics::Event> out;
        const auto& all = Analytics::SessionEvents();
        for (std::size_t i = from; i < all.size(); ++i)
            if (all[i].name == name) out.push_back(all[i]);
        return out;
    }
    // Places the pair and lets the balance's last tilt end in the win.
    void WinByPlacing() {
        // Read before the spheres go down, because the win itself raises this number. The two
        // turning forces cancel out, 2 x 3 on the left against 3 x 2 on the right, and up to 120
        // frames are given for the plank to settle.
        const int fake = Game().FakeLevel();
        Place(0, 0);
        Place(1, 5);
        for (int i = 0; i < 120 && Game().FakeLevel() == fake; ++i) Frame();
        ASSERT_EQ(Game().FakeLevel(), fake + 1) << "the placements won the level";
    }
    Animation& PlankAnimation() { return *Game().PlankTransform()->Owner().GetComponentInParent<Animation>(); }
    // The volume of the playing background music, or -1 when none plays.
    float MusicVolume() {
        // The player is found by the music's uid inside its sound id. The -1 cannot be mistaken
        // for a volume, so a check against 0 still fails when the music has stopped instead of
        // faded.
        const std::string& uid = Content::GameContent::Get().Music()->Uid();
        for (const auto& player : SoundPool::SoundManager::Instance()->Players())
            if (player && player->SoundId().find(uid) != std::string::npos && player->Source())
                return player->Source()->Volume();
        return -1;
    }
    // Tilts the plank into the bomb and returns on the frame of the explosion.
    void Lose() {
        // The bombs are armed before the sphere is dropped, so that the tilt it causes ends in an
        // explosion.
        Game().SetReadyToBoom(true);
        // Mass 6 at length -3: three steps, into the bomb under the left end.
        Drag(SpherePoint(*Game().Spheres()[0]), StickPoint(0));
        // Stops on the first frame that shows the loss, so the waits in the tests count from the
        // explosion.
        for (int i = 0; i < 120 && !Game().LoseActivated(); ++i) Frame();
        ASSERT_TRUE(Game().LoseActivated());
    }
    static Configs::LevelData BombLevel() {
        Configs::LevelData d = Level({{"Sphere6", 1}});
        d.hasBombs = true;
        // The point lies under the left end of the plank, where three steps of left tilt reach it.
        d.bombPositions = {{-3.3f, 0.3f, 0}};
        return d;
    }
};

TEST_F(OutcomeFlowTest, WinningTheLastLevelBuildsTheFirstWithARisingNumberAndSavesBoth) {
    // The saved index 1 is the last of the two levels booted below, so the next win runs past the
    // end of the list. Vibration is saved as off to tell it apart from the live setting switched
    // on later.
    DataController::SaveGame(GameData{
        .currentLevel = 1, .vibrationOn = false, .fakeLevel = 5, .pushHour = 12, .localization = "English"});
    // Drops the store's memory, so that the boot has to load the save just written.
    SaveManager::ResetForTests();
    Boot({Level({{"Sphere1", 2}}), Level(Pair)});
    auto& game = Game();
    ASSERT_EQ(game.LevelId(), 1);
    ASSERT_EQ(game.FakeLevel(), 5);
    // Saved settings come from the services that own them now, not from the copies loaded at start.
    SoundPool::SoundManager::Instance()->SetMusicEnabled(false);
    Vibration::VibrationEnable = true;
    // Taken after the boot, so the start event of the first level is not counted.
    const std::size_t mark = Analytics::SessionEvents().size();

    WinByPlacing();
    EXPECT_EQ(game.LevelId(), 0) << "past the end of the list: the first level again";
    EXPECT_EQ(game.FakeLevel(), 6);
    ASSERT_EQ(game.Spheres().size(), 2u);
    EXPECT_EQ(game.Spheres()[0]->_mass, 1) << "level 0's spheres were built";
    EXPECT_NEAR(game.PlankTransform()->Position().x, game._distance + 0.065f, 1e-4f) << "one distance to the right";
    // Events number levels from one while fakeLevel starts at zero: the level finished at
    // fakeLevel 5 is reported as 6, and the next one starts as 7.
    auto ends = EventsSince(mark, "end_level");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(Text(ends[0], "level_number"), "6") << "the number of the level just finished";
    EXPECT_EQ(Text(ends[0], "success"), "True");
    EXPECT_EQ(Text(ends[0], "skipped"), "False");
    auto starts = EventsSince(mark, "start_level");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(Text(starts[0], "level_number"), "7");
    // The comparison is case-sensitive: the start event writes "true" where the end event writes
    // "True".
    EXPECT_EQ(Text(starts[0], "success"), "true");

    SaveManager::ResetForTests();  // read the file, not the store's memory
    GameData saved = DataController::LoadGame();
    EXPECT_EQ(saved.currentLevel, 0);
    EXPECT_EQ(saved.fakeLevel, 6);
    EXPECT_FALSE(saved.musicOn);
    EXPECT_TRUE(saved.vibrationOn);
    // The push hour and the language were not touched during play and must survive the save made
    // by the win.
    EXPECT_EQ(saved.pushHour, 12);
    EXPECT_EQ(saved.localization, "English");
}

TEST_F(OutcomeFlowTest, ALossThenARestartEndTheLevelTwiceStartItOnceAndBringThePlankAndMusicBack) {
    Boot({BombLevel()});
    auto& game = Game();
    const std::size_t mark = Analytics::SessionEvents().size();
    ASSERT_NEAR(MusicVolume(), 0.7355f, 1e-3f) << "the music plays at its own volume";
    Lose();
    // The waits add up to 0.45, 0.55, 1.70 and 2.10 s after the explosion. They fall on either
    // side of the plank's drop at 0.5 s and of the fade, which runs from 1.75 to 2.05 s.
    Wait(0.45f);
    EXPECT_EQ(PlankAnimation().CurrentClip(), "") << "the plank falls at 0.5 s";
    Wait(0.1f);
    EXPECT_EQ(PlankAnimation().CurrentClip(), "PlankFall");
    Wait(1.15f);
    EXPECT_NEAR(MusicVolume(), 0.7355f, 1e-3f) << "the music fades from 1.75 s";
    Wait(0.4f);
    EXPECT_NEAR(MusicVolume(), 0.0f, 1e-3f) << "faded out in 0.3 s";

    game.RestartLevel();
    Frames(2);
    EXPECT_EQ(PlankAnimation().CurrentClip(), "PlankBack");
    EXPECT_FALSE(game.LoseActivated());
    EXPECT_FALSE(game.DebriefingIsOn());
    Wait(0.4f);
    EXPECT_NEAR(MusicVolume(), 0.7355f, 1e-3f) << "faded back in 0.3 s";

    auto ends = EventsSince(mark, "end_level");
    // The loss reports an end and so does the restart after it, both unsuccessful and under the
    // same number; only the restart reports a start.
    ASSERT_EQ(ends.size(), 2u) << "the loss, then the restart";
    for (const auto& e : ends) {
        EXPECT_EQ(Text(e, "success"), "False");
        EXPECT_EQ(Text(e, "skipped"), "False");
        EXPECT_EQ(Text(e, "level_number"), "1");
    }
    EXPECT_EQ(EventsSince(mark, "start_level").size(), 1u);
    // The restart also brings the exploded bomb back and arms it again, so the level can be lost
    // once more.
    EXPECT_TRUE(game.Bombs()[0]->Live());
    EXPECT_TRUE(game.ReadyToBoom());
}

// The loss's own timeline must not play out over a level that was already restarted.
TEST_F(OutcomeFlowTest, ARestartBeforeTheLossHasPlayedOutStopsWhatWasLeftOfIt) {
    struct Case {
        float restartAt;  // seconds after the explosion
        const char* name;
    } cases[] = {{0.3f, "before the plank falls"}, {1.3f, "with the debriefing open, before the music fades"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh engine, or the loss and the music of the first would carry over
        // into the second.
        engine.reset();
        Boot({BombLevel()});
        auto& game = Game();
        Lose();
        Wait(c.restartAt);
        for (auto* w : Windows::WindowManager::Instance()->OpenWindows()) Windows::WindowManager::Instance()->Close(w);
        game.RestartLevel();
        // The loss's own timeline ends about 2.05 s after the explosion. Even the earlier restart
        // at 0.3 s is watched until 2.8 s, so a leftover step would have shown itself by then.
        Wait(2.5f);
        EXPECT_EQ(PlankAnimation().CurrentClip(), "PlankBack") << "the plank does not fall after its way back";
        EXPECT_TRUE(Windows::WindowManager::Instance()->OpenWindows().empty()) << "no debriefing over a played level";
        EXPECT_NEAR(MusicVolume(), 0.7355f, 1e-3f) << "the music stays back";
        EXPECT_FALSE(game.LoseActivated());
        EXPECT_FALSE(game.DebriefingIsOn());
    }
}

TEST_F(OutcomeFlowTest, ARestartWithoutALossKeepsTheDisbalanceAndRechecksAfterOneSecond) {
    // A mass 2 starts on slot 0 (6 left); the player adds mass 1 on slot 6 (3 right).
    Boot({Level({{"Sphere1", 1}, {"Sphere3", 1}}, {{"Sphere2", 0}})});
    auto& game = Game();
    Wait(1.5f);
    // Slot 6 is the third stick on the right, at length 3, which is why the next line looks at
    // index 2 of the right triggers.
    Place(0, 6);
    ASSERT_TRUE(game.RightTriggers()[2]->Occupied());
    ASSERT_NEAR(game.PlankTransform()->LocalEulerAngles().z, 6.0f, 0.01f) << "6 against 3: one step";
    const std::size_t mark = Analytics::SessionEvents().size();
    // Clears the lines of earlier balance checks, so the counts below cover just the restart.
    log.Clear();

    game.RestartLevel();
    EXPECT_FALSE(game.RightTriggers()[2]->Occupied()) << "the player's stick is freed at once";
    EXPECT_TRUE(game.LeftTriggers()[0]->Occupied()) << "the disbalance sphere keeps its stick";
    // The waits reach 0.9 s and then 1.1 s, on either side of the recheck one second after the
    // restart. The logged "6/0" is the left force against the right: 2 x 3 from the disbalance
    // sphere, and nothing from the freed stick.
    Wait(0.9f);
    EXPECT_NE(PlankAnimation().CurrentClip(), "PlankBack") << "no loss, no way back up";
    EXPECT_EQ(log.Count("6/0"), 0) << "not checked before one second";
    Wait(0.2f);
    EXPECT_EQ(log.Count("6/0"), 1) << "one check, the disbalance alone";
    Wait(1.1f);
    EXPECT_NEAR(game.PlankTransform()->LocalEulerAngles().z, 12.0f, 0.01f) << "d = 6: two steps";
    EXPECT_FALSE(game.Spheres()[0]->Glued());
    EXPECT_FALSE(game.DebriefingIsOn());
    EXPECT_FALSE(game.LoseActivated());
    auto ends = EventsSince(mark, "end_level");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(Text(ends[0], "success"), "False");
    EXPECT_EQ(EventsSince(mark, "start_level").size(), 1u);
}

TEST_F(OutcomeFlowTest, ASkippedLevelLevelsThePlankOutAndEndsAsSuccessfulAndSkipped) {
    Boot({Level({{"Sphere4", 1}}), Level(Pair)});
    auto& game = Game();
    Place(0, 6);  // 12 right: three steps
    const std::size_t mark = Analytics::SessionEvents().size();
    game.ActivateSkipLvl();
    // Levelling out takes about a second: at 0.5 s the level must still be the old one, at 1.1 s
    // the new one.
    Wait(0.5f);
    EXPECT_EQ(game.LevelId(), 0) << "still levelling out";
    Wait(0.6f);
    EXPECT_EQ(game.LevelId(), 1);
    EXPECT_EQ(game.FakeLevel(), 1);
    auto ends = EventsSince(mark, "end_level");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(Text(ends[0], "success"), "True");
    EXPECT_EQ(Text(ends[0], "skipped"), "True");
    EXPECT_EQ(Text(ends[0], "level_number"), "1");
    // Piece 2 of the finished level is its plank. It has to be read now, while the camera is still
    // moving on, because afterwards the pieces go back to the pool.
    EXPECT_NEAR(game.LastLevelDetails().at(2)->GetTransform().LocalEulerAngles().z, 0.0f, 0.01f)
        << "the skipped level's plank stands level";
}

// Only a level in play can be skipped: a won level is already moving on, a lost one waits for its
// restart. A skip reward arriving then must not advance a second time or carry the loss over.
TEST_F(OutcomeFlowTest, ASkipArrivingWhileTheLevelIsWonOrLostChangesNothing) {
    Boot({Level(Pair), Level(Pair), Level(Pair)});
    auto& game = Game();
    Place(0, 0);
    // The win is not awaited with the usual helper, since that returns only after the level number
    // has risen. This test needs the gap between the winning check and the win itself.
    Drag(SpherePoint(*game.Spheres()[1]), StickPoint(5));
    for (int i = 0; i < 60 && !game.DebriefingIsOn(); ++i) Frame();
    ASSERT_TRUE(game.DebriefingIsOn()) << "the winning check ran";
    ASSERT_EQ(game.FakeLevel(), 0) << "the plank is still levelling out before the win";
    const std::size_t mark = Analytics::SessionEvents().size();
    game.ActivateSkipLvl();
    // Long enough for the camera to arrive and for a second advance to show up, had the skip
    // started one.
    Wait(game._cameraTimer + 3.0f);
    EXPECT_EQ(game.FakeLevel(), 1) << "one level further, not two";
    auto ends = EventsSince(mark, "end_level");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(Text(ends[0], "skipped"), "False");
    EXPECT_FALSE(game.HasLastLevelDetails()) << "the finished level went back to the pool";
    EXPECT_FALSE(game.DebriefingIsOn());
}

TEST_F(OutcomeFlowTest, ASkipArrivingAfterALossLeavesTheLevelLostUntilItsRestart) {
    Boot({BombLevel(), Level(Pair)});
    auto& game = Game();
    Lose();
    game.ActivateSkipLvl();
    // A skip that took effect would have raised the level number after about one second, well
    // within this wait.
    Wait(2.0f);
    EXPECT_EQ(game.FakeLevel(), 0);
    EXPECT_TRUE(game.LoseActivated());
    EXPECT_TRUE(game.DebriefingIsOn());
    game.RestartLevel();
    Wait(2.2f);
    EXPECT_FALSE(game.LoseActivated());
    game.ActivateSkipLvl();
    // The same skip call as before now goes through, so it was the lost state that held it back
    // and not a lasting block.
    Wait(1.2f);
    EXPECT_EQ(game.FakeLevel(), 1) << "the restarted level can be skipped";
}

// The level states by the controller's two flags, walked through every transition.
TEST_F(OutcomeFlowTest, TheStateFlagsFollowTheLevelStates) {
    Configs::LevelData bombLevel = Level(Pair);
    bombLevel.hasBombs = true;
    bombLevel.bombPositions = {{-3.3f, 0.3f, 0}};
    Boot({bombLevel, Level(Pair)});
    auto& game = Game();
    using P = Controllers::LevelPhase;
    // The two flags cannot tell all phases apart: both off means playing and both on means lost,
    // but debriefing without a loss stands for skipping as well as for the transition. The phase
    // is therefore checked too. The steps build on one another, each starting in the state the
    // last one left, so they cannot be reordered or dropped on their own.
    struct Step {
        const char* name;
        std::function<void()> act;
        bool debriefing, lost;
        P phase;
    } steps[] = {
        {"playing at start", [] {}, false, false, P::Playing},
        {"a restart while playing stays playing", [&] { game.RestartLevel(); Wait(1.2f); }, false, false, P::Playing},
        {"a bomb: lost",
         [&] {
             game.SetReadyToBoom(true);
             // The heavier sphere goes down first because its tilt alone must stay clear of the
             // bomb; otherwise the level would be lost before the second placement.
             Place(1, 0);  // 3 x 3 = 9 left: two steps, clear of the bomb
             Place(0, 1);  // + 2 x 2 = 13 left: three steps, into the bomb
         },
         true, true, P::Lost},
        {"a second loss changes nothing", [&] { game.ActivateLoseState(); }, true, true, P::Lost},
        {"restart: playing", [&] { game.RestartLevel(); Wait(1.2f); }, false, false, P::Playing},
        // The levelling plank takes no placements: a sphere dropped now would win a second time.
        {"skipping while the plank levels out", [&] { game.ActivateSkipLvl(); Wait(0.5f); }, true, false, P::Skipping},
        {"winning", [&] { Wait(0.6f); }, true, false, P::Transition},
        {"still winning just before the camera arrives", [&] { Wait(game._cameraTimer + 1.5f - 0.2f); }, true, false,
         P::Transition},
        {"playing on the new level", [&] { Wait(0.2f); }, false, false, P::Playing},
    };
    // Counts the steps that end in the lost state, not the losses: the single loss is seen by two
    // steps, the explosion and the repeated call.
    int lost = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(game.DebriefingIsOn(), s.debriefing);
        EXPECT_EQ(game.LoseActivated(), s.lost);
        EXPECT_EQ(game.Phase(), s.phase);
        lost += game.LoseActivated();
    }
    EXPECT_EQ(game.LevelId(), 1);
    EXPECT_EQ(lost, 2);
}

TEST_F(OutcomeFlowTest, RecyclingFeedsTheNextLevelsSoNoPieceIsMadeAfterTheFirstCycle) {
    Boot({Level(Pair), Level(Pair), Level(Pair)});
    auto& game = Game();
    auto* pool = Pools::ObjectPool::Instance();
    // The camera's time plus a margin, so that the finished level's pieces are back in the pool
    // when the wait ends.
    const float cycle = game._cameraTimer + 1.6f;
    WinByPlacing();
    Wait(cycle);
    ASSERT_FALSE(game.HasLastLevelDetails()) << "the old level went back to the pool";
    // Taken after the first full cycle. During a win the old and the new level exist side by side,
    // so the pool has to have supplied two levels before it can feed the next ones without making
    // clones.
    const int made = pool->ClonesMade();
    for (int level = 0; level < 4; ++level) {
        SCOPED_TRACE("win " + std::to_string(level + 2));
        // A copy, because the game's own list is refilled with the next level's pieces by the win.
        // The pointers stay usable afterwards, as idle pieces are switched off and kept.
        std::vector<Pools::LevelDetail*> before = game.LevelDetails();
        // From the third win on the rate-app prompt may cover the screen; the pool does not care
        // how a level was won.
        if (level < 2) {
            WinByPlacing();
        } else {
            game.ActivateWinState(false);
        }
        ASSERT_TRUE(game.HasLastLevelDetails());
        EXPECT_EQ(game.LastLevelDetails(), before) << "the finished level's pieces wait for the camera";
        Wait(cycle);
        EXPECT_FALSE(game.HasLastLevelDetails());
        for (auto* piece : before) EXPECT_FALSE(piece->Owner().ActiveInHierarchy()) << "idle in the pool";
        EXPECT_EQ(pool->ClonesMade(), made) << "every piece of the new level came from the pool";
    }
    // One win before the loop and four inside it give 5. With three levels in the list the index
    // wraps round: 1, 2, 0, 1, 2.
    EXPECT_EQ(game.FakeLevel(), 5);
    EXPECT_EQ(game.LevelId(), 2);
}
