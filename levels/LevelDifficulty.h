#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/LevelData.h"
#include "levels/LevelSolver.h"
#include "levels/PersonModel.h"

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
// score: the modelled player's drags to the win, a restart counted as two drags (PersonModel:
// a player who sees the weights and the lever numbers, brings the moments closer, backs out of
// what fails, sometimes guesses, and learns a bomb only by setting it off). Beside it:
// fewest: the fewest drags that win, by the game's own moves (LevelSolver);
// solutions: distinct winning end positions a player can reach;
// naturalBombShare: of the orders in which a player who knows a winning end position could place
// its spheres straight onto their sticks, the share that sets a bomb off (over every winning end
// position, each alike);
// random play: a sphere taken at random from the row (each waiting sphere equally likely) goes
// onto a peg taken at random (each free peg equally likely: a shown stick of the plank, or the top
// of a stack), until the level is won, a turn of the plank touches a bomb, or the row is used up.
struct DifficultyFigures {
    int id = 0;
    std::string uid;
    bool solvable = false;        // every draw can be won with bombs avoided
    int fewest = -1, most = -1;   // fewest drags that win: the range over the draws
    double meanFewest = 0;
    bool moveShortcut = false;    // in some draw a move or a take-back wins in fewer drags than placements
    double solutions = 0;         // distinct winning end positions (mean over the draws)
    bool solutionsComplete = true;  // every reachable position was searched
    double naturalBombShare = 0;  // straight orders of the winning end positions that set off a bomb
    double winShare = 0;          // share of random plays that win
    double bombShare = 0;         // share of random plays that set off a bomb
    bool stackingNeeded = false;  // every winning end position stacks a sphere on another
    PersonFigures person;         // the modelled player's game
    double score = 0;
    // The score of the same level with its bombs taken away, played by the same games (each
    // game makes the same choices up to the first bomb): score - bombFreeScore is what the bombs
    // add. Equal to score for a level without bombs.
    double bombFreeScore = 0;
    std::size_t draws = 1;
    bool drawsSampled = false;  // the draws are a fixed-seed sample, not all of them
    bool monteCarlo = false;    // random play was sampled (fixed seed) for at least one draw
};

// Measures levels by search and by the modelled player: no scene, no clock.
class LevelDifficulty {
public:
    explicit LevelDifficulty(const LevelSolver& solver, DifficultyRules rules = {}, PersonRules person = {});

    DifficultyFigures Measure(const Configs::LevelData& level, int id) const;
    std::vector<DifficultyFigures> MeasureAll(const std::vector<Configs::LevelData>& levels) const;

    static const char* ScoreFormula();

private:
    const LevelSolver& _solver;
    DifficultyRules _rules;
    PersonModel _person;
};

}  // namespace Controllers
