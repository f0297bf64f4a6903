/*
 * Asks the level generator for proposals and measures them again independently of the figures they
 * carry. One solver feeds the checker, the difficulty and the generator, so a repeated measurement
 * follows the same rules as the proposal. The first test starts with no existing levels and tries
 * several sets of ideas; the second hands its first proposals back in mirrored form as existing
 * levels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/LevelSolverSettings.h"
#include "content/SphereKinds.h"
#include "levels/LevelGenerator.h"
#include "levels/LevelIdea.h"
#include "levels/LevelIdentity.h"

using namespace Controllers;
using Configs::LevelData;

namespace {
class LevelGeneratorTest : public testing::Test {
protected:
    // Must stay the first member: members are built in declaration order, and the next three are
    // constructed from it.
    LevelSolver solver{Content::AuthoredSolverSettings(), Content::SphereMasses()};
    LevelChecker checker{solver};
    LevelDifficulty difficulty{solver};
    LevelGenerator generator{solver, checker, difficulty};
    LevelIdentity identity{Content::AuthoredSolverSettings()};
};
}  // namespace

TEST_F(LevelGeneratorTest, ProposalsAreValidLevelsOfExactlyTheIdeaNearTheTarget) {
    const unsigned ideasAsked[] = {Kinds, Pegs, Disbalance | Bombs, RandomDisbalance | Bombs, Stacking | Pegs | Bombs};
    for (unsigned ideas : ideasAsked) {
        SCOPED_TRACE(LevelIdeas::Name(ideas));
        GenerateRequest request;
        request.ideas = ideas;
        // With the tolerance below, scores from 4 to 12 count as on target.
        request.target = 8;
        request.tolerance = 4;
        request.count = 3;
        request.seed = 5;
        const auto proposals = generator.Propose(request, {});
        ASSERT_FALSE(proposals.empty());
        std::vector<LevelData> levels;
        for (const auto& p : proposals) {
            SCOPED_TRACE(p.level.uid);
            const LevelReport report = checker.Check(p.level, 0);
            EXPECT_TRUE(report.Valid()) << (report.errors.empty() ? "" : report.errors[0]);
            const DifficultyFigures again = difficulty.Measure(p.level, 0);
            EXPECT_EQ(LevelIdeas::Of(p.level, again), ideas);
            EXPECT_NEAR(again.score, p.figures.score, 1e-9);
            // Being off target is allowed, but the flag must say so: a score of 13 is 5 away and
            // needs false.
            EXPECT_EQ(p.onTarget, std::fabs(again.score - request.target) <= request.tolerance);
            EXPECT_FALSE(again.moveShortcut) << "no move wins it sooner than placements";
            if (ideas & Bombs) {
                EXPECT_GT(again.bombShare, 0) << "bombs that random play can set off";
            }
            levels.push_back(p.level);
        }
        EXPECT_TRUE(identity.Duplicates(levels).empty());
        for (const auto& report : checker.CheckAll(levels)) EXPECT_TRUE(report.Valid()) << "no two won alike";
        for (std::size_t i = 1; i < proposals.size(); ++i) {
            EXPECT_LE(std::fabs(proposals[i - 1].figures.score - 8), std::fabs(proposals[i].figures.score - 8))
                << "the nearest first";
        }
    }
}

TEST_F(LevelGeneratorTest, NeverProposesALevelThatExistsOrItsMirrorImage) {
    GenerateRequest request;
    request.ideas = Pegs;
    request.target = 6;
    request.count = 4;
    request.seed = 9;
    const auto first = generator.Propose(request, {});
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(generator.Propose(request, {})[0].level.sticks, first[0].level.sticks) << "the same seed, the same proposals";

    std::vector<LevelData> existing;
    for (const auto& p : first) {
        LevelData mirrored = p.level;  // stored as its mirror image, entries reversed
        // The swaps reach slot 6, so a shorter list is first filled up with present pegs.
        mirrored.sticks.resize(7, true);
        // Swaps slots 0 and 6, 1 and 5, 2 and 4; the middle slot 3 stays. Pegs at 0 and 4 become
        // pegs at 6 and 2.
        for (std::size_t slot = 0; slot < 3; ++slot) mirrored.sticks.swap(mirrored.sticks[slot], mirrored.sticks[6 - slot]);
        std::reverse(mirrored.spheres.begin(), mirrored.spheres.end());
        existing.push_back(mirrored);
    }
    // The request and seed are unchanged, so only the existing list can steer the generator away
    // from its first proposals.
    for (const auto& p : generator.Propose(request, existing)) {
        for (const auto& level : existing) EXPECT_NE(identity.Canonical(p.level), identity.Canonical(level));
    }
}
