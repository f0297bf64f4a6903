/*
 * Puts spheres on sticks by writing the trigger state directly, runs the balance check and
 * compares the verdict, the plank's angle and the debriefing flag. A side's load is the sum of
 * mass times distance from the middle: slots 2, 1 and 0 lie 1, 2 and 3 away on the left, slots 4,
 * 5 and 6 likewise on the right. The flag is expected straight from the check, but the plank turns
 * over later frames, so angles are read after a wait.
 */
#include "support/GameFixture.h"

#include "gameplay/StickTrigger.h"

using namespace Platform;

// The balance rule on the real plank, sticks loaded by hand.
class BalanceCheckTest : public GameFixture {
protected:
    // Needs a booted game. Both fields are set because an occupant alone does not count, as a test
    // below shows.
    void Load(int slot, Controllers::SphereController* sphere) {
        auto* stick = Game().StickOfSlot(slot);
        stick->_occupant.Reset(sphere);
        stick->_occupied = true;
    }
};

TEST_F(BalanceCheckTest, TiltStepsFollowTheBordersAndTheTargetReplacesThePrevious) {
    Boot({Level({{"Sphere1", 1}, {"Sphere2", 1}, {"Sphere4", 1}, {"Sphere5", 1}})});
    auto& game = Game();
    // With these borders a difference below 2 tilts one step of 6 degrees, 2 to 4 inclusive two
    // steps, and above 4 three.
    game._minBorder = 2;
    game._maxBorder = 4;
    auto& s = game.Spheres();  // masses 1, 2, 4, 5
    struct Case {
        std::vector<std::pair<int, int>> load;  // slot, sphere index
        const char* verdict;
        float angle;
    } cases[] = {
        {{{2, 0}}, "left", 6},                // d = 1: one step
        {{{1, 0}}, "left", 12},               // d = 2: two steps (equal to the lower border)
        {{{1, 1}}, "left", 12},               // d = 4: two steps (equal to the upper border)
        {{{2, 3}}, "left", 18},               // d = 5: three steps
        {{{4, 0}}, "right", 360 - 6},         // right-heavy: a negative target, read in [0, 360)
        {{{0, 1}, {5, 2}}, "right", 360 - 12},  // 6 left against 8 right
    };
    for (const auto& c : cases) {
        // Clearing the flags is enough to empty the plank between cases, even if old occupants are
        // still referenced.
        for (auto* t : game.LeftTriggers()) t->SetOccupied(false);
        for (auto* t : game.RightTriggers()) t->SetOccupied(false);
        for (auto [slot, index] : c.load) Load(slot, s[static_cast<std::size_t>(index)]);
        game.CheckBalance();
        // Lets the turn finish. The plank is not levelled between cases, so going from 6 to 12
        // degrees shows that the target is absolute and not added to the last one.
        Wait(1.1f);
        std::string verdict = (game.Verdict() == Controllers::BalanceSide::Left) ? "left" : ((game.Verdict() == Controllers::BalanceSide::Right) ? "right" : "balance");
        EXPECT_EQ(verdict, c.verdict);
        EXPECT_NEAR(game.PlankTransform()->LocalEulerAngles().z, c.angle, 0.05f) << verdict;
    }
}

TEST_F(BalanceCheckTest, OneArmOnlyNeverWinsAndAnEmptyPlankLevelsOut) {
    Boot({Level({{"Sphere4", 1}, {"Sphere1", 1}})});
    auto& game = Game();
    // Mass 4 at distance 3.
    Load(6, game.Spheres()[0]);  // R = 12
    game.CheckBalance();
    Wait(1.1f);
    EXPECT_FALSE(game.DebriefingIsOn());
    for (auto* t : game.RightTriggers()) t->SetOccupied(false);
    game.CheckBalance();
    Wait(1.1f);
    EXPECT_TRUE((game.Verdict() == Controllers::BalanceSide::Balance));
    EXPECT_FALSE(game.DebriefingIsOn()) << "L = R = 0 is balanced but no win";
    EXPECT_NEAR(game.PlankTransform()->LocalEulerAngles().z, 0, 0.01f);
}

TEST_F(BalanceCheckTest, AStickNotMarkedOccupiedDoesNotCountEvenWithAnOccupant) {
    Boot({Level({{"Sphere4", 1}})});
    auto& game = Game();
    // The sphere would weigh the right side down if it counted, so a balanced verdict shows that
    // the flag decides.
    auto* stick = game.RightTriggers()[0];
    stick->_occupant.Reset(game.Spheres()[0]);
    stick->_occupied = false;
    game.CheckBalance();
    EXPECT_TRUE((game.Verdict() == Controllers::BalanceSide::Balance));
}

TEST_F(BalanceCheckTest, ABalancedWinOnALevelPlankRunsAtOnce) {
    // The second level gives the win somewhere to lead, from id 0 to id 1.
    Boot({Level({{"Sphere2", 1}, {"Sphere3", 1}}), Level({{"Sphere1", 2}})});
    auto& game = Game();
    // Mass 2 at distance 3 against mass 3 at distance 2: equal loads on both arms, neither empty,
    // which is what a win takes.
    Load(0, game.Spheres()[0]);  // 6 left
    Load(5, game.Spheres()[1]);  // 6 right
    game.CheckBalance();
    EXPECT_TRUE(game.DebriefingIsOn()) << "set by the check itself";
    Frame();
    EXPECT_EQ(game.LevelId(), 1) << "no rotation: the win callback ran with the next tween update";
}
