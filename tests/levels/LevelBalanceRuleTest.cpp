#include <gtest/gtest.h>

#include "content/LevelSolverSettings.h"
#include "content/SphereKinds.h"
#include "gameplay/BalanceRule.h"
#include "levels/LevelSolver.h"

using Controllers::BalanceRule;
using Controllers::BalanceSide;
using Controllers::TiltParameters;

namespace {
struct RuleCase {
    float left, right;
    BalanceSide side;
    int steps;
    float angle;
    bool win;
};

class BalanceRuleTable : public testing::TestWithParam<RuleCase> {};

// Borders 2 and 4, one step of 5 degrees.
constexpr TiltParameters Tilt{5.0f, 2.0f, 4.0f};
}  // namespace

TEST_P(BalanceRuleTable, VerdictStepAndAngle) {
    const RuleCase c = GetParam();
    const auto verdict = BalanceRule::Judge(c.left, c.right, Tilt);
    EXPECT_EQ(verdict.side, c.side);
    EXPECT_EQ(verdict.steps, c.steps);
    EXPECT_FLOAT_EQ(verdict.angle, c.angle);
    EXPECT_EQ(verdict.win, c.win);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BalanceRuleTable,
    testing::Values(
        RuleCase{0, 0, BalanceSide::Balance, 0, 0, false},   // empty plank: level, no win
        RuleCase{6, 6, BalanceSide::Balance, 0, 0, true},    // mass 2 at -3 against mass 3 at 2
        RuleCase{4, 0, BalanceSide::Left, 2, 10, false},     // one arm only: tilts, never wins
        RuleCase{0, 4, BalanceSide::Right, 2, -10, false},
        RuleCase{1, 0, BalanceSide::Left, 1, 5, false},      // d = 1: one step
        RuleCase{2, 0, BalanceSide::Left, 2, 10, false},     // d = 2, the lower border: two steps
        RuleCase{7, 3, BalanceSide::Left, 2, 10, false},     // d = 4, the upper border: two steps
        RuleCase{5, 0, BalanceSide::Left, 3, 15, false},     // d = 5: three steps
        RuleCase{3, 8, BalanceSide::Right, 3, -15, false})); // right-heavy angles are negative

TEST(LevelBalanceRule, BordersAreParameters) {
    // The authored borders (4 and 9) move the steps: d = 4 is already two steps, d = 9 still two.
    const TiltParameters authored{Content::TiltSettings::DeltaAngle, Content::TiltSettings::MinBorder,
                                  Content::TiltSettings::MaxBorder};
    EXPECT_EQ(BalanceRule::Judge(3, 0, authored).steps, 1);
    EXPECT_EQ(BalanceRule::Judge(4, 0, authored).steps, 2);
    EXPECT_EQ(BalanceRule::Judge(9, 0, authored).steps, 2);
    EXPECT_EQ(BalanceRule::Judge(10, 0, authored).steps, 3);
}

TEST(LevelBalanceRule, StackedSpheresAddTheirMassToTheStick) {
    // A mass 1 sphere on top of a mass 2 sphere on the stick of length 3 adds 9 to the right sum.
    Configs::LevelData level;
    level.uid = "stack";
    level.sticks.assign(7, true);
    level.disbalanced = true;
    level.disbalancedSpheres = {{"Sphere2", 6}, {"Sphere1", 6}};
    level.spheres = {{"Sphere3", 1}};
    const Controllers::LevelSolver solver(Content::AuthoredSolverSettings(), Content::SphereMasses());
    const auto solution = solver.Solve(level);
    EXPECT_EQ(solution.startLeft, 0);
    EXPECT_EQ(solution.startRight, 9);
    EXPECT_EQ(solution.start.side, BalanceSide::Right);
    // And the player's sphere of mass 3 on -3 balances the stack.
    ASSERT_TRUE(solution.Solvable()) << solution.problem;
    ASSERT_EQ(solution.drags.size(), 1u);
    EXPECT_EQ(solution.drags[0].slot, 0);
    EXPECT_TRUE(solution.drags[0].verdict.win);
}
