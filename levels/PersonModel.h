#pragma once
#include <cstdint>

#include "levels/LevelSolver.h"
#include "levels/PlayPosition.h"

namespace Controllers {

// How the modelled player plays; the defaults are the ones the shipped levels were measured with.
struct PersonRules {
    int plays = 400;            // games played from a fixed seed per level (spread over its draws)
    double see = 0.85;          // chance to spot a drag that wins at once when there is one
    double seeTwo = 0.6;        // chance to spot a drag after which one more drag wins
    double guess = 0.12;        // chance that a drag is a guess: any placement, taken at random
    int tryOut = 2;             // drags of the level's first attempt made anywhere, before reckoning
    double restartCost = 2.0;   // a restart counts as this many drags in the score
    double lossCost = 1.0;      // and a bomb's loss (the fall, the debriefing) this many more
    int attempts = 12;          // restarts before the player gives up (the play counts as it stands)
    std::uint32_t seed = 20270101;
};

struct PersonFigures {
    double drags = 0;     // mean drags to the win
    double restarts = 0;  // mean restarts (after a bomb, or when out of ideas or patience)
    double firstTry = 0;  // share of games won without a restart
    double losses = 0;    // mean bombs set off
    double score = 0;     // drags + restartCost x restarts + lossCost x losses
};

// A player who sees the weights and the lever numbers but not the solution. New to a level, they
// try the plank out before they reckon: the first drags of their first attempt (tryOut) drop
// spheres anywhere, at random, big tilts and all; that is how a new player meets a bomb that no
// reckoned order reaches. From then on, from each position
// they spot a drag that wins at once (most of the time), or one after which a single drag wins
// (often: a two-step answer reckoned ahead). On an empty plank nothing is nearer than anything
// else: the first sphere goes anywhere, at random. Otherwise they take the placement (or a move of a
// placed sphere) that brings the arms' moments closest together, as long as it brings them closer
// than they are and leads somewhere new in this attempt; when nothing does, they take back the
// sphere they placed last (backing out of what failed); with nothing to take back, or after two
// drags per sphere plus two without a win, they restart. Now and then they guess: any placement
// at random. Bombs they cannot foresee: a drag that sets one off loses the level, costs a
// restart, and is remembered, so they never repeat it from that position. The figures are the
// mean over many games from a fixed seed, so one level always measures the same; each game has a
// random stream of its own, so a level with and without its bombs is played by the same games,
// which part only where a bomb goes off.
class PersonModel {
public:
    explicit PersonModel(const LevelSolver& solver, PersonRules rules = {}) : _solver(solver), _rules(rules) {}

    PersonFigures Play(const PlayPosition& start, int plays) const;
    const PersonRules& Rules() const { return _rules; }

private:
    const LevelSolver& _solver;
    PersonRules _rules;
};

}  // namespace Controllers
