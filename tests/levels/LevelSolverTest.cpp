#include <gtest/gtest.h>

#include <cstdlib>

#include "content/LevelSolverSettings.h"
#include "content/SphereKinds.h"
#include "levels/LevelChecker.h"
#include "levels/LevelSolver.h"

using Configs::LevelData;
using Configs::LevelPoint;
using Controllers::LevelChecker;
using Controllers::LevelSolver;
using Controllers::SolveStatus;

namespace {
// Bombs under the plank's ends: touched once the arm above them is three (or two) steps down.
constexpr LevelPoint UnderLeftEnd3{-3.3f, 0.3f, 0};
constexpr LevelPoint UnderRightEnd3{3.4f, 0.3f, 0};
constexpr LevelPoint UnderLeftEnd2{-3.3f, 0.65f, 0};
constexpr LevelPoint UnderRightEnd2{3.45f, 0.65f, 0};

LevelData Level(std::vector<std::pair<int, int>> spheres, std::vector<int> shown = {0, 1, 2, 4, 5, 6}) {
    LevelData level;
    level.uid = "fixture";
    for (auto [mass, count] : spheres) level.spheres.push_back({"Sphere" + std::to_string(mass), count});
    level.sticks.assign(7, false);
    level.sticks[3] = true;
    for (int slot : shown) level.sticks[slot] = true;
    return level;
}

void AddBombs(LevelData& level, std::vector<LevelPoint> bombs) {
    level.hasBombs = true;
    level.bombPositions = std::move(bombs);
}

class LevelSolverTest : public testing::Test {
protected:
    LevelSolver solver{Content::AuthoredSolverSettings(), Content::SphereMasses()};
};
}  // namespace

TEST_F(LevelSolverTest, FindsTheFewestPlacements) {
    const auto solution = solver.Solve(Level({{1, 1}, {2, 1}}));
    ASSERT_TRUE(solution.Solvable()) << solution.problem;
    ASSERT_EQ(solution.drags.size(), 2u);
    EXPECT_FALSE(solution.drags[0].verdict.win);
    EXPECT_TRUE(solution.drags[1].verdict.win);
    EXPECT_NE(solution.drags[0].rowIndex, solution.drags[1].rowIndex);
    const auto& last = solution.drags.back();
    EXPECT_EQ(last.left, last.right);
    EXPECT_GT(last.left, 0);
}

TEST_F(LevelSolverTest, DetectsAnUnsolvableLevel) {
    // No lever lengths of 1 to 3 turn masses 1 and 4 into equal moments.
    const auto solution = solver.Solve(Level({{1, 1}, {4, 1}}));
    EXPECT_EQ(solution.status, SolveStatus::Unsolvable);
    EXPECT_EQ(solution.problem, "no placement of the spheres balances the plank");
    EXPECT_FALSE(solver.IsWinnable(Level({{1, 1}, {4, 1}})));
}

TEST_F(LevelSolverTest, BombsForceAnOrderOfSmallTilts) {
    // Without bombs, 3 on -2 and 2 on 3 win in two. With bombs under both ends at two steps, any
    // moment of 4 or more on one arm first loses; the way round takes three small steps.
    LevelData level = Level({{2, 1}, {3, 1}, {5, 1}});
    EXPECT_EQ(solver.Solve(level).drags.size(), 2u);
    AddBombs(level, {UnderLeftEnd2, UnderRightEnd2});
    const auto solution = solver.Solve(level);
    ASSERT_TRUE(solution.Solvable()) << solution.problem;
    ASSERT_EQ(solution.drags.size(), 3u);
    for (const auto& p : solution.drags) EXPECT_LE(p.verdict.steps, 1) << p.slot;
}

TEST_F(LevelSolverTest, ABombOnOneSideForcesTheOtherSideFirst) {
    // 4 on -3 and 6 on 2 (or 6 on -2 and 4 on 3) balance at 12; loading the left arm first with
    // 12 tilts it three steps onto the bomb, so the right arm goes first.
    LevelData level = Level({{4, 1}, {6, 1}});
    AddBombs(level, {UnderLeftEnd3});
    const auto solution = solver.Solve(level);
    ASSERT_TRUE(solution.Solvable()) << solution.problem;
    ASSERT_EQ(solution.drags.size(), 2u);
    EXPECT_GT(solution.drags[0].slot, LevelData::PivotSlot);
    EXPECT_LT(solution.drags[0].verdict.angle, 0);

    // Bombs under both ends: 12 on either arm alone touches one, but a move gets there in
    // smaller steps (4 on 1, 6 on -2, then the 4 out to 3).
    AddBombs(level, {UnderLeftEnd3, UnderRightEnd3});
    const auto climbed = solver.Solve(level);
    ASSERT_TRUE(climbed.Solvable()) << climbed.problem;
    ASSERT_EQ(climbed.drags.size(), 3u);
    EXPECT_EQ(climbed.drags[2].kind, Controllers::DragKind::Move);
    for (const auto& d : climbed.drags) EXPECT_LE(d.verdict.steps, 2) << d.slot;

    // Two bombs at two steps leave no way at all.
    LevelData blockedLevel = Level({{4, 1}, {6, 1}});
    AddBombs(blockedLevel, {UnderLeftEnd2, UnderRightEnd2});
    const auto blocked = solver.Solve(blockedLevel);
    EXPECT_EQ(blocked.status, SolveStatus::Unsolvable);
    EXPECT_EQ(blocked.problem, "every winning sequence touches a bomb");
}

TEST_F(LevelSolverTest, ReportsABombTheStartingTiltTouches) {
    LevelData level = Level({{1, 3}});
    level.disbalanced = true;
    level.disbalancedSpheres = {{"Sphere6", 0}};  // 18 on the left: three steps down
    AddBombs(level, {UnderRightEnd3, UnderLeftEnd3});
    const auto solution = solver.Solve(level);
    EXPECT_EQ(solution.status, SolveStatus::BombTouchedAtStart);
    EXPECT_EQ(solution.problem, "bomb 1 touches the plank before the player moves");

    // A bomb in the level plank's way is touched before anything happens.
    LevelData flat = Level({{1, 2}});
    AddBombs(flat, {{0.0f, Content::PlankGeometry::PivotHeight, 0}});
    EXPECT_EQ(solver.Solve(flat).status, SolveStatus::BombTouchedAtStart);
}

TEST_F(LevelSolverTest, StartingTiltCountsEveryOrderTheDisbalanceMayLandIn) {
    // 6 on -3 and 6 on 3 end balanced, but whichever lands first tilts the plank three steps.
    LevelData level = Level({{1, 1}});
    level.disbalanced = true;
    level.disbalancedSpheres = {{"Sphere6", 6}, {"Sphere6", 0}};
    EXPECT_EQ(solver.Solve(level).status, SolveStatus::WonAtStart);
    AddBombs(level, {UnderLeftEnd3});
    EXPECT_EQ(solver.Solve(level).status, SolveStatus::BombTouchedAtStart);
}

TEST_F(LevelSolverTest, HiddenSticksForceAStack) {
    // Only -1 and 2 are shown: two spheres of mass 1 stacked on -1 balance one on 2.
    const auto solution = solver.Solve(Level({{1, 3}}, {2, 5}));
    ASSERT_TRUE(solution.Solvable()) << solution.problem;
    ASSERT_EQ(solution.drags.size(), 3u);
    int stacked = 0;
    for (const auto& p : solution.drags) {
        EXPECT_TRUE(p.slot == 2 || p.slot == 5) << p.slot;
        stacked += p.height > 0;
    }
    EXPECT_EQ(stacked, 1);
}

TEST_F(LevelSolverTest, StacksGrowAsTallAsTheWinNeeds) {
    // Only -3 and 3 are shown and 5 stands fixed on 3: five spheres of mass 1 stacked on -3 win.
    LevelData level = Level({{1, 5}}, {0, 6});
    level.disbalanced = true;
    level.disbalancedSpheres = {{"Sphere5", 6}};
    const auto solution = solver.Solve(level);
    ASSERT_TRUE(solution.Solvable()) << solution.problem;
    ASSERT_EQ(solution.drags.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(solution.drags[i].slot, 0);
        EXPECT_EQ(solution.drags[i].height, i);
    }
}

TEST_F(LevelSolverTest, AMoveOfAPlacedSphereCanBeTheShortcut) {
    // Two spheres of mass 2 balance on -2 and 2 (the left arm shows only -2), but either one
    // alone there tilts the plank two steps onto a bomb. Placed on 1 first (one step), the other
    // on -2 (one step left), then moved from 1 to 2: three drags, and no win by placements alone.
    LevelData level = Level({{2, 2}}, {1, 4, 5, 6});
    AddBombs(level, {UnderLeftEnd2, UnderRightEnd2});
    const auto solution = solver.Solve(level);
    ASSERT_TRUE(solution.Solvable()) << solution.problem;
    ASSERT_EQ(solution.drags.size(), 3u);
    EXPECT_EQ(solution.drags[2].kind, Controllers::DragKind::Move);
    for (const auto& d : solution.drags) EXPECT_LE(d.verdict.steps, 1) << d.slot;
    EXPECT_TRUE(solution.drags.back().verdict.win);
}

TEST_F(LevelSolverTest, DisbalanceSpheresCountOnlyWhereAStickCatchesThem) {
    LevelData level = Level({{1, 1}, {3, 1}}, {0, 2, 4, 5, 6});
    level.disbalanced = true;
    level.disbalancedSpheres = {{"Sphere3", 1}, {"Sphere2", 6}, {"Sphere1", 6}};  // slot 1 is hidden
    const auto solution = solver.Solve(level);
    EXPECT_EQ(solution.startLeft, 0);
    EXPECT_EQ(solution.startRight, 9);
    ASSERT_TRUE(solution.Solvable()) << solution.problem;
    EXPECT_EQ(solution.drags.size(), 1u);  // 3 on -3

    level.disbalanced = false;  // the list is ignored when the level is not disbalanced
    EXPECT_EQ(solver.Solve(level).startRight, 0);
}

TEST_F(LevelSolverTest, UnknownTemplatesMakeTheLevelInvalid) {
    LevelData level = Level({{1, 1}});
    level.spheres.push_back({"Stone", 1});
    const auto solution = solver.Solve(level);
    EXPECT_EQ(solution.status, SolveStatus::InvalidLevel);
    EXPECT_EQ(solution.problem, "unknown sphere template \"Stone\"");
    level.spheres.back().ballAmount = 0;  // a kind the row does not hold is not looked up
    EXPECT_NE(solver.Solve(level).status, SolveStatus::InvalidLevel);
}

TEST_F(LevelSolverTest, CheckerListsEveryDrawOfTheRandomLevels) {
    const LevelChecker checker(solver);
    bool exhaustive = false;

    LevelData counts = Level({{1, 2}, {2, 2}, {3, 1}});
    counts.randomized = true;
    counts.rndAmount = 5;
    EXPECT_EQ(checker.Draws(counts, exhaustive).size(), 21u);  // ways to hand 5 out over 3 kinds
    EXPECT_TRUE(exhaustive);

    LevelData one = Level({{1, 1}, {2, 1}, {3, 1}});
    one.disbalanced = one.randomDisbalance = true;
    one.disbalancedSpheres = {{"Sphere1", 0}};
    EXPECT_EQ(checker.Draws(one, exhaustive).size(), 18u);  // 3 kinds on 6 slots

    LevelData left = one;
    left.sticks = {true, true, true};  // the list names the left arm only
    left.disbalancedSpheres = {{"Sphere1", 0}, {"Sphere1", 1}};
    EXPECT_EQ(checker.Draws(left, exhaustive).size(), 27u);  // 3 slot pairs x 9 kind pairs

    Controllers::CheckRules sampled;
    sampled.maxExhaustiveDraws = 10;
    sampled.sampledDraws = 200;
    const auto draws = LevelChecker(solver, sampled).Draws(one, exhaustive);
    EXPECT_FALSE(exhaustive);
    EXPECT_LE(draws.size(), 18u);
    EXPECT_GE(draws.size(), 15u);  // 200 samples from a fixed seed find (nearly) all of them
}

TEST_F(LevelSolverTest, CheckerReportsUnsolvableDrawsAndAuthoringFaults) {
    const LevelChecker checker(solver);
    // Only a sphere of mass 2 to place, while a mass 1 may be drawn on -3, -1, 1 or 3.
    LevelData level = Level({{2, 1}, {1, 0}});
    level.disbalanced = level.randomDisbalance = true;
    level.disbalancedSpheres = {{"Sphere2", 0}};
    auto report = checker.Check(level, 4);
    EXPECT_FALSE(report.Valid());
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_EQ(report.errors[0].rfind("4 of 12 draws are not solvable, first spheres 1xSphere2 0xSphere1, disbalance "
                                     "Sphere1@",
                                     0),
              0u)
        << report.errors[0];

    LevelData faulty = Level({{1, 9}}, {0, 1, 2, 4, 6});
    faulty.disbalancedSpheres = {{"Sphere1", 5}};
    // 0.02 over the level plank's top face, by the pivot: too close to call at every tilt.
    AddBombs(faulty, {{0.0f, Content::PlankGeometry::PivotHeight + Content::PlankGeometry::HalfThickness +
                                 Content::PlankGeometry::BombRadius + 0.02f, 0}});
    report = checker.Check(faulty, 0);
    auto has = [&](const std::string& text) {
        for (const auto& e : report.errors) if (e.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("CheckForErrors: Necessary stick is turned off"));
    EXPECT_TRUE(has("the row holds 9 spheres; a level needs 1 to 8"));
    EXPECT_TRUE(has("bomb 0 grazes the plank at 0 degrees (clearance 0.02"));

    LevelData fine = Level({{1, 1}, {2, 1}});
    report = checker.Check(fine, 1);
    EXPECT_TRUE(report.Valid());
    EXPECT_EQ(report.fewest, 2);
    EXPECT_EQ(report.draws, 1u);
}
