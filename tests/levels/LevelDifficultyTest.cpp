#include <gtest/gtest.h>

#include <cmath>

#include "content/LevelSolverSettings.h"
#include "content/SphereKinds.h"
#include "levels/BombTurns.h"
#include "levels/DragSearch.h"
#include "levels/EndPositions.h"
#include "levels/LevelDifficulty.h"
#include "levels/LevelIdea.h"
#include "gameplay/LevelsFile.h"
#include "levels/LevelToolFixtures.h"
#include "platform/Resources.h"

using namespace LevelToolFixtures;
using Configs::LevelData;
using Controllers::DifficultyFigures;
using Controllers::LevelDifficulty;

namespace {
class LevelDifficultyTest : public testing::Test {
protected:
    Controllers::LevelSolver solver{Content::AuthoredSolverSettings(), Content::SphereMasses()};
    LevelDifficulty difficulty{solver};
    Controllers::LevelSolver walker{[] {
                                        auto settings = Content::AuthoredSolverSettings();
                                        settings.maxStates = 100000;
                                        return settings;
                                    }(),
                                    Content::SphereMasses()};
};
}  // namespace

// Figures worked out by hand. Random play: a random sphere onto a random peg until the row is
// used up.
TEST_F(LevelDifficultyTest, SmallLevelsHaveTheFiguresWorkedOutByHand) {
    struct Case {
        const char* what;
        LevelData level;
        int fewest;
        double solutions, win, bomb;
    };
    LevelData bombed = Level({{5, 2}}, {0, 6});
    Bombs(bombed, {UnderLeftEnd3});
    LevelData drawn = Level({{2, 1}});
    Disbalance(drawn, {{2, 0}}, true);
    const Case cases[] = {
        // The second 2 must take the peg opposite the first: 1 in 6. Pairs at 1, 2 and 3.
        {"two equal spheres", Level({{2, 2}}), 2, 3, 1.0 / 6, 0},
        // Only one of the two spheres' orders and pegs meets: 1 at 2 against 2 at 1, mirrored too.
        {"masses 1 and 2", Level({{1, 1}, {2, 1}}), 2, 2, 2.0 / 36 + 0.0, 0},
        // Two pegs: the second sphere must take the other one, not the stack.
        {"two pegs", Level({{1, 2}}, {0, 6}), 2, 1, 0.5, 0},
        // 15 on the left tilts three steps onto the bomb; from the right the second sphere wins
        // on the left or stacks on the right and the row is used up.
        {"a bomb under the left end", bombed, 2, 1, 0.25, 0.5},
        // The player's 2 must go opposite the drawn 2, whichever slot the draw took.
        {"a random disbalance", drawn, 1, 1, 1.0 / 6, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DifficultyFigures f = difficulty.Measure(c.level, 7);
        EXPECT_EQ(f.id, 7);
        ASSERT_TRUE(f.solvable);
        EXPECT_EQ(f.fewest, c.fewest);
        EXPECT_EQ(f.most, c.fewest);
        EXPECT_NEAR(f.solutions, c.solutions, 1e-9);
        EXPECT_NEAR(f.winShare, c.win, 1e-12);
        EXPECT_NEAR(f.bombShare, c.bomb, 1e-12);
        EXPECT_FALSE(f.monteCarlo);
        EXPECT_NEAR(f.score, f.person.score, 1e-12);
        EXPECT_GE(f.person.drags, c.fewest) << "no player beats the fewest drags";
    }
    const DifficultyFigures drawnFigures = difficulty.Measure(drawn, 0);
    EXPECT_EQ(drawnFigures.draws, 6u) << "one draw per slot";
    EXPECT_FALSE(drawnFigures.drawsSampled);
}

// The modelled player ranks hand-made levels as a person would: two mirrored equal spheres are
// the easiest thing there is; 1 against 3 asks for the product of weight and lever; 1, 5 and 6,
// which balance only all together, ask for trying and backing out; a bomb never makes a level
// easier, and the same games with and without it tell what it adds.
TEST_F(LevelDifficultyTest, TheModelledPlayerRanksLevelsAsAPersonWould) {
    const double pair = difficulty.Measure(Level({{2, 2}}), 0).score;
    const double product = difficulty.Measure(Level({{1, 1}, {3, 1}}), 0).score;
    const LevelData three = Level({{1, 1}, {5, 1}, {6, 1}});
    const double threeScore = difficulty.Measure(three, 0).score;
    EXPECT_LT(pair, 3.5) << "two spheres dropped to try the plank, then the mirror found at once";
    EXPECT_LT(pair, product);
    EXPECT_LT(product, threeScore);
    EXPECT_EQ(threeScore, difficulty.Measure(three, 0).score) << "the same seed, the same score";

    for (const LevelData& plain : {Level({{2, 2}}), Level({{1, 1}, {3, 1}}), three}) {
        LevelData bombed = plain;
        Bombs(bombed, {UnderLeftEnd3, UnderRightEnd3});
        const DifficultyFigures with = difficulty.Measure(bombed, 0), without = difficulty.Measure(plain, 0);
        if (!with.solvable) continue;
        EXPECT_GE(with.score, without.score) << plain.spheres.size() << " kinds";
        EXPECT_DOUBLE_EQ(with.bombFreeScore, without.score) << "the bomb-free games are the plain level's";
        EXPECT_DOUBLE_EQ(without.bombFreeScore, without.score);
    }
}

// The first bomb a new player meets: three light spheres and a bomb the plank's right end touches
// two steps down. A player who reckons never tilts that far, but a new one drops spheres before
// reckoning, two on the right now and then, and loses it; the bomb-free level is never lost.
TEST_F(LevelDifficultyTest, ANewPlayerLosesTheFirstBombLevelNowAndThen) {
    const LevelData plain = Level({{1, 3}});
    LevelData bombed = plain;
    Bombs(bombed, {UnderRightEnd2});
    const DifficultyFigures with = difficulty.Measure(bombed, 0), without = difficulty.Measure(plain, 0);
    ASSERT_TRUE(with.solvable);
    EXPECT_EQ(with.naturalBombShare, 0) << "no straight order to a win touches it";
    EXPECT_GT(with.person.losses, 0.05);
    EXPECT_LT(with.person.firstTry, 0.95);
    EXPECT_GT(without.person.firstTry, 0.98);
    EXPECT_GT(with.score, without.score);
    EXPECT_GT(with.score, difficulty.Measure(Level({{2, 2}}), 0).score) << "harder than two mirrored spheres";
}

TEST_F(LevelDifficultyTest, AnUnwinnableLevelIsNotSolvableAndStacksAreCounted) {
    EXPECT_FALSE(difficulty.Measure(Level({{1, 1}}), 0).solvable) << "one arm can never balance";
    // 1 + 1 on the left end's peg against 6 next to the pivot: only a stack carries 6 over there.
    const auto stacked = difficulty.Measure(Level({{6, 1}, {1, 2}}, {0, 4}), 0);
    ASSERT_TRUE(stacked.solvable);
    EXPECT_TRUE(stacked.stackingNeeded);
    EXPECT_EQ(stacked.fewest, 3);
    EXPECT_EQ(Controllers::LevelIdeas::Of(Level({{6, 1}, {1, 2}}, {0, 4}), stacked),
              Controllers::Stacking | Controllers::Pegs);
}

TEST_F(LevelDifficultyTest, TooManyStatesFallBackToAFixedSeedSampleNearTheExactShare) {
    const LevelData level = Level({{1, 2}, {2, 2}, {3, 1}});
    const DifficultyFigures exact = difficulty.Measure(level, 0);
    Controllers::DifficultyRules rules;
    rules.maxExactStates = 1;
    const LevelDifficulty sampled(solver, rules);
    const DifficultyFigures a = sampled.Measure(level, 0), b = sampled.Measure(level, 0);
    EXPECT_FALSE(exact.monteCarlo);
    EXPECT_TRUE(a.monteCarlo);
    EXPECT_EQ(a.winShare, b.winShare) << "the same seed, the same figure";
    EXPECT_NEAR(a.winShare, exact.winShare, 0.02);

    // Too many draws of a random disbalance: a fixed-seed sample of them, said so.
    LevelData drawn = Level({{2, 1}});
    Disbalance(drawn, {{2, 0}}, true);
    rules = {};
    rules.maxExactDraws = 1;
    const DifficultyFigures fewDraws = LevelDifficulty(solver, rules).Measure(drawn, 0);
    EXPECT_TRUE(fewDraws.drawsSampled);
    EXPECT_NEAR(fewDraws.winShare, 1.0 / 6, 1e-9) << "every draw is won one time in six";
}

// Every shipped level is solvable, its fewest drags are the solver's, and its winning end
// positions, found from straight placement orders (with the full walk only as a fallback), are
// exactly those a walk over every reachable state finds.
TEST_F(LevelDifficultyTest, EveryShippedLevelMeasuresWithTheSolversFewestAndEveryEndPosition) {
    std::vector<LevelData> levels;
    ASSERT_TRUE(Configs::LevelsFile::Load(Platform::Resources::Root() + "/levels.json", Content::SphereTemplateNames(), levels));
    const auto all = difficulty.MeasureAll(levels);
    ASSERT_EQ(all.size(), levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(levels[i].uid);
        ASSERT_TRUE(all[i].solvable);
        EXPECT_LE(all[i].winShare + all[i].bombShare, 1 + 1e-9);
        if (i > 0) {
            EXPECT_GT(all[i].score, all[0].score) << "two mirrored equal spheres stay the easiest level";
        }
        if (!levels[i].bombPositions.empty()) {
            EXPECT_GT(all[i].score, all[i].bombFreeScore) << "a bomb level is harder than its bomb-free self";
        }
        if (all[i].draws != 1) continue;
        EXPECT_EQ(all[i].fewest, static_cast<int>(solver.Solve(levels[i]).drags.size()));

        Controllers::PlayPosition start;
        std::string problem;
        ASSERT_TRUE(solver.StartPosition(levels[i], start, problem));
        std::vector<Controllers::EndPosition> quick, walked;
        ASSERT_TRUE(solver.WinningPositions(start, quick));
        // The walk over every state, where it stays small enough for a unit test.
        if (walker.WinningPositions(start, walked, nullptr, true)) {
            EXPECT_EQ(quick, walked);
        }
        EXPECT_EQ(all[i].solutions, static_cast<double>(quick.size()));

        // Without bombs the solver places a fewest-sphere share straight; the breadth-first
        // search over every drag agrees on the count where it stays small.
        if (!start.bombs.empty()) continue;
        const auto t = Controllers::DragSearch::Translate(start);
        const Controllers::BombTurns none(solver.Settings(), {});
        Controllers::DragSearch search(solver.Settings(), &none, t.setup);
        Controllers::EndPositions shares(solver.Settings(), none, t.setup);
        const int win = search.Shortest(t.state, 100000, shares.FewestSpheres());
        if (win >= 0) {
            EXPECT_EQ(search.Nodes()[static_cast<std::size_t>(win)].depth, all[i].fewest);
        }
    }
}
