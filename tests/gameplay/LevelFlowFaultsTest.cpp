#include "support/GameFixture.h"

#include "foundation/ObjectPool.h"
#include "gameplay/BombController.h"
#include "gameplay/PlankSystem.h"
#include "platform/Animation.h"
#include "platform/services/AdMediationSimulated.h"

using namespace Platform;
using Configs::BallOnLevelData;
using Controllers::SphereController;

// Orders of play that once drove the level flow where a player must never be: two wins from one
// placement, a loss carried into the next level, used pieces out of the pool.
class LevelFlowFaultsTest : public GameFixture {
protected:
    // Two spheres that balance: mass 2 on slot 0 (length -3) against mass 3 on slot 5 (length 2).
    static Configs::LevelData Pair(std::vector<BallOnLevelData> more = {}) {
        std::vector<BallOnLevelData> spheres = {{"Sphere2", 1}, {"Sphere3", 1}};
        spheres.insert(spheres.end(), more.begin(), more.end());
        return Level(spheres);
    }
    static Configs::LevelData BombLevel() {
        Configs::LevelData d = Pair({{"Sphere6", 1}});
        d.hasBombs = true;
        d.bombPositions = {{-3.3f, 0.3f, 0}};
        return d;
    }
    // "end_level" events with "success" = `success` ("True" or "False").
    static int Ends(const char* success) {
        int n = 0;
        for (const auto& e : Analytics::SessionEvents())
            for (const auto& p : e.params)
                if (e.name == "end_level" && p.key == "success" && std::get<std::string>(p.value) == success) ++n;
        return n;
    }
    static int SuccessfulEnds() { return Ends("True"); }
    static int FailedEnds() { return Ends("False"); }
    SphereController& Sphere(int i) { return *Game().Spheres()[static_cast<std::size_t>(i)]; }
    // The win sequence to its end, and a little more.
    void WaitOutTheWin() { Wait(Game()._cameraTimer + 3.5f); }
};

TEST_F(LevelFlowFaultsTest, APlacementWhileAStraySphereFliesHomeWinsOneLevel) {
    Boot({Pair({{"Sphere1", 1}}), Pair(), Pair()});
    Place(0, 0);
    // The stray sphere is dropped far up the screen: its half-way re-check comes after the
    // winning placement's check and before that check's win.
    const Vec2 from = SpherePoint(Sphere(2));
    Drag(from, {from.x, 40}, 6);
    Drag(SpherePoint(Sphere(1)), StickPoint(5), 6);
    WaitOutTheWin();
    EXPECT_EQ(Game().FakeLevel(), 1);
    EXPECT_EQ(SuccessfulEnds(), 1);
    EXPECT_FALSE(Game().HasLastLevelDetails()) << "the won level went back to the pool";
}

TEST_F(LevelFlowFaultsTest, APlacementWhileTheSkipLevelsThePlankIsRefused) {
    Boot({Pair(), Pair(), Pair()});
    Place(0, 0);
    Game().ActivateSkipLvl();  // what a watched skip video does
    Wait(0.1f);
    Drag(SpherePoint(Sphere(1)), StickPoint(5), 6);
    WaitOutTheWin();
    EXPECT_EQ(Game().FakeLevel(), 1);
    EXPECT_EQ(SuccessfulEnds(), 1);
}

TEST_F(LevelFlowFaultsTest, ABombHitWhileTheSkipLevelsThePlankStaysWithTheSkippedLevel) {
    Boot({BombLevel(), Pair(), Pair()});
    Game().SetReadyToBoom(true);
    Game().ActivateSkipLvl();
    Wait(0.1f);
    Drag(SpherePoint(Sphere(2)), StickPoint(0), 6);  // mass 6 on the outer peg: into the bomb
    WaitOutTheWin();
    EXPECT_EQ(Game().FakeLevel(), 1);
    EXPECT_FALSE(Game().LoseActivated()) << "the next level opens in play";
    EXPECT_EQ(FailedEnds(), 0) << "no level was lost";
    EXPECT_EQ(Game().Phase(), Controllers::LevelPhase::Playing);
}

TEST_F(LevelFlowFaultsTest, PiecesComeOutOfThePoolNew) {
    Boot({BombLevel()});
    auto& game = Game();
    auto* pool = Pools::ObjectPool::Instance();
    // A fallen plank, a glued sphere, a sphere dropped back into its row, a spent bomb.
    Place(0, 0);
    const Vec2 from = SpherePoint(Sphere(1));
    Drag(from, {from.x, from.y - 300}, 6);
    Wait(1.5f);
    EXPECT_TRUE(Sphere(1)._stick->CanBeOccupied()) << "a sphere back in its row takes a sphere on top again";
    game.PlankTransform()->SetLocalEulerAngles({0, 0, 18});
    game.PlankTransform()->Owner().GetComponent<Animation>()->Play("PlankFall");
    Wait(1.0f);
    Controllers::BombController& bomb = *game.Bombs()[0];
    bomb._bomb->Owner().SetActive(false);

    std::vector<Pools::LevelDetail*> pieces = game.LevelDetails();
    for (auto* piece : pieces) pool->Push(piece);
    for (auto* piece : pieces) {
        auto* origin = static_cast<Pools::LevelDetail*>(piece->Origin());
        Pools::LevelDetail* again = pool->Pop(origin);
        ASSERT_NE(again, nullptr);
        Transform& t = again->GetTransform();
        if (auto* sphere = again->Owner().GetComponent<SphereController>()) {
            SCOPED_TRACE(again->Owner().Name());
            EXPECT_FALSE(sphere->Glued());
            EXPECT_FALSE(sphere->Dragging());
            EXPECT_TRUE(sphere->_defaultLocation) << "a pick-up plays the sound of a sphere in its row";
            EXPECT_TRUE(sphere->_stick->CanBeOccupied());
            EXPECT_FALSE(sphere->_stick->Occupied());
        } else if (again->Owner().GetComponent<Controllers::PlankSystem>()) {
            EXPECT_NEAR(t.LocalEulerAngles().z, 0, 1e-3f) << "level";
            for (auto* child : {t.GetChild(0)}) {
                EXPECT_NEAR(child->LocalPosition().y, 0, 1e-4f) << "the body in its rest pose";
                EXPECT_NEAR(child->LocalEulerAngles().z, 0, 1e-3f);
            }
        } else if (auto* b = again->Owner().GetComponent<Controllers::BombController>()) {
            EXPECT_TRUE(b->Live()) << "armed again";
        }
    }
}

TEST_F(LevelFlowFaultsTest, ARestartOvertakesAPendingWin) {
    Boot({Pair(), Pair()});
    Place(0, 0);
    Drag(SpherePoint(Sphere(1)), StickPoint(5), 6);
    Wait(0.4f);  // the winning check ran; its win waits for the tilt
    Game().RestartLevel();
    WaitOutTheWin();
    EXPECT_EQ(Game().FakeLevel(), 0);
    EXPECT_EQ(SuccessfulEnds(), 0);
    EXPECT_FALSE(Game().DebriefingIsOn()) << "the level is in play again";
    for (SphereController* s : Game().Spheres()) EXPECT_FALSE(s->Glued());
}

TEST_F(LevelFlowFaultsTest, AReleaseAfterTheLevelEndedLetsGoOfTheSphere) {
    Boot({Pair()});
    SphereController& s = Sphere(0);
    const Vec3 home = s.GetTransform().Position();
    auto& input = engine->GetInput();
    const Vec2 from = SpherePoint(s);
    input.QueueDown(from);
    Frame();
    input.QueueMove({from.x, from.y - 300});
    Frames(3);
    ASSERT_TRUE(s.Dragging());
    Game().ActivateLoseState();
    input.QueueUp();
    Frame();
    EXPECT_FALSE(s.Dragging()) << "the sphere no longer follows the pointer";
    Wait(1.5f);
    EXPECT_NEAR(Vec3::Distance(s.GetTransform().Position(), home), 0, 1e-3f) << "back in its row";
}

TEST_F(LevelFlowFaultsTest, SkipAfterABombShowsNoVideo) {
    Boot({Pair()});
    Game().ActivateLoseState();
    Wait(0.5f);  // the bomb went off; the debriefing comes at 1 s
    Game().SkipLevel();
    Frame();
    EXPECT_FALSE(Platform::AdMediationSimulated::Current()->IsVideoShowing());
}

// Which entries each phase of the level flow takes.
TEST(LevelPhasesTest, EachPhaseTakesOnlyItsEntries) {
    using P = Controllers::LevelPhase;
    using E = Controllers::LevelEntry;
    const std::vector<E> all = {E::BalanceCheck, E::CheckWin,  E::Win,
                                E::Loss,         E::SkipPress, E::SkipReward,
                                E::Restart,      E::InterstitialPoint, E::Placement};
    const std::vector<std::pair<P, std::vector<E>>> table = {
        {P::Building, {}},
        {P::Playing, all},
        {P::Winning, {E::BalanceCheck, E::Win, E::Restart}},
        {P::Skipping, {E::Win}},
        {P::Lost, {E::Restart, E::InterstitialPoint}},
        {P::Transition, {E::BalanceCheck}},
    };
    for (const auto& [phase, takes] : table)
        for (E entry : all) {
            const bool expected = std::find(takes.begin(), takes.end(), entry) != takes.end();
            EXPECT_EQ(Controllers::LevelPhases::Accepts(phase, entry), expected)
                << Controllers::LevelPhases::Name(phase) << " / " << Controllers::LevelPhases::Name(entry);
        }
}
