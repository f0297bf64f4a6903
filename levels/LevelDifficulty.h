#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/LevelData.h"
#include "levels/LevelSolver.h"

namespace Controllers {

// How far the difficulty figures are worked out exactly.
struct DifficultyRules {
    // Random play is solved exactly over every placement sequence while it has at most this many
    // distinct states; beyond that it is played this many times from a fixed seed.
    std::size_t maxExactStates = 200000;
    int monteCarloPlays = 20000;
    // A random disbalance is measured over every ordered draw while there are at most this many,
    // else over this many draws from a fixed seed.
    std::size_t maxExactDraws = 4000;
    int sampledDraws = 400;
    std::uint32_t seed = 20261224;
};

// The figures a designer steers a level by. For a level whose disbalance is drawn anew at every
// build they are the mean over the draws (each draw as likely as the game makes it).
//
// Random play: a sphere taken at random from the row (each waiting sphere equally likely) goes
// onto a peg taken at random (each free peg equally likely: a shown stick of the plank, or the top
// of a stack), until the level is won, a turn of the plank touches a bomb, or the row is used up.
//
// score = 25 log10(1 / winShare) + 5 (fewest - 2) + 20 bombShare - 5 log10(solutions), at least 0.
// A level won by one placement in six scores about 19; one won by one in a thousand about 75.
struct DifficultyFigures {
    int id = 0;
    std::string uid;
    bool solvable = false;        // every draw can be won with bombs avoided
    int fewest = -1, most = -1;   // fewest placements that win: the range over the draws
    double meanFewest = 0;
    double solutions = 0;         // distinct winning placements, up to order (mean over the draws)
    double winShare = 0;          // share of random plays that win
    double bombShare = 0;         // share of random plays that set off a bomb
    bool stackingNeeded = false;  // every winning placement stacks a sphere on another
    double score = 0;
    std::size_t draws = 1;
    bool drawsSampled = false;  // the draws are a fixed-seed sample, not all of them
    bool monteCarlo = false;    // random play was sampled (fixed seed) for at least one draw
};

// Measures levels by exhaustive search over their placements: no scene, no clock.
class LevelDifficulty {
public:
    explicit LevelDifficulty(const LevelSolver& solver, DifficultyRules rules = {});

    DifficultyFigures Measure(const Configs::LevelData& level, int id) const;
    std::vector<DifficultyFigures> MeasureAll(const std::vector<Configs::LevelData>& levels) const;

    static double Score(double meanFewest, double solutions, double winShare, double bombShare);
    static const char* ScoreFormula();

private:
    const LevelSolver& _solver;
    DifficultyRules _rules;
};

}  // namespace Controllers
