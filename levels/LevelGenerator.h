#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "levels/LevelChecker.h"
#include "gameplay/LevelData.h"
#include "levels/LevelDifficulty.h"
#include "levels/LevelSolver.h"

namespace Controllers {

struct GenerateRequest {
    unsigned ideas = 0;       // LevelIdea flags; a proposal uses exactly these
    double target = 20;       // difficulty score to come near
    double tolerance = 5;     // a proposal further off is only offered when nothing nearer was found
    int count = 5;            // proposals wanted
    int attempts = 4000;      // candidates tried at most
    std::uint32_t seed = 1;   // the same seed proposes the same levels
    std::string uidPrefix = "proposal_";
    int minFewest = 0;            // proposals need at least this many drags to win
    bool moveShortcuts = false;  // also offer levels that a move wins in fewer drags than placements
};

struct LevelProposal {
    Configs::LevelData level;
    DifficultyFigures figures;
    bool onTarget = false;  // within the tolerance
};

// Proposes levels for an idea near a target score: random candidates of that idea, kept when
// the checker passes them (solvable for every draw, bombs avoidable and clear of a graze), when
// they use exactly the ideas asked for (bombs that random play can set off, stacks that every
// win needs), when no move wins them sooner than placements (unless asked), and when they equal
// no existing level and no other proposal, nor share its winning end positions, up to the mirror
// image.
// The nearest to the target come first.
class LevelGenerator {
public:
    LevelGenerator(const LevelSolver& solver, const LevelChecker& checker, const LevelDifficulty& difficulty);

    std::vector<LevelProposal> Propose(const GenerateRequest& request,
                                       const std::vector<Configs::LevelData>& existing) const;

    // Bomb places the plank can reach only at some tilts, so that bombs shape the play.
    static const std::vector<Configs::LevelPoint>& BombPlaces();

private:
    const LevelSolver& _solver;
    const LevelChecker& _checker;
    const LevelDifficulty& _difficulty;
};

}  // namespace Controllers
