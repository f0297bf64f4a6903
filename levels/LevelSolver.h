#pragma once
#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "gameplay/BalanceRule.h"
#include "gameplay/LevelData.h"
#include "levels/PlankContact.h"

namespace Controllers {

// The measures the solver plays by; the content fills them from the authored plank and tilt.
struct SolverSettings {
    PlankShape plank;
    std::array<int, 6> stickLengths{};  // lever lengths of slots 0, 1, 2, 4, 5, 6
    float bombRadius = 0;
    TiltParameters tilt;
    int maxStackHeight = 0;  // spheres on one stick that a solution may use; 0: no limit
};

// One move of a solution: a sphere from the row onto a stick or onto the top of a stack.
struct SpherePlacement {
    int rowIndex = 0;  // place in the row, in list order (rows of four)
    std::string ballTemplate;
    int mass = 0;
    int slot = 0;     // stick slot 0..2 or 4..6
    int height = 0;   // 0: on the plank's stick; n: on top of the n-th sphere of that stack
    int left = 0, right = 0;  // arm sums after the placement
    BalanceVerdict verdict;   // the tilt the check after it reaches
};

enum class SolveStatus {
    Solved,
    Unsolvable,          // no sequence of placements wins without touching a bomb
    InvalidLevel,        // a template without a mass, or a level too big to search
    BombTouchedAtStart,  // the plank touches a bomb before the player moves
    WonAtStart,          // the disbalance alone wins the level
};

struct LevelSolution {
    SolveStatus status = SolveStatus::Unsolvable;
    std::string problem;  // why the level is not solvable, in words
    int startLeft = 0, startRight = 0;
    BalanceVerdict start;  // the tilt once the disbalance spheres have glued
    std::vector<SpherePlacement> placements;  // fewest first: no shorter winning sequence exists
    std::size_t states = 0;                   // states the search reached

    bool Solvable() const { return status == SolveStatus::Solved; }
};

// Searches a level's placements for a win, without a scene. The player's moves are modelled as
// placements of row spheres onto free shown sticks or onto any placed sphere's top (a stack);
// picking spheres up again is never needed by a solution found here, so a solvable verdict is
// one a player can reproduce by dragging. Bombs count as armed all the time: every turn of the
// plank, from the state before a check to the state after it, must miss every bomb.
class LevelSolver {
public:
    LevelSolver(SolverSettings settings, std::map<std::string, int> masses);

    // Breadth-first over canonical states (per-slot stack mass, which slots hold a stack, the
    // spheres left per mass), so the first win found has the fewest placements.
    LevelSolution Solve(const Configs::LevelData& level) const;
    bool IsWinnable(const Configs::LevelData& level) const { return Solve(level).Solvable(); }

    // The verdict and tilt of a state with these arm sums.
    BalanceVerdict Tilt(int left, int right) const;

    const SolverSettings& Settings() const { return _settings; }
    const std::map<std::string, int>& Masses() const { return _masses; }
    static int SlotOfIndex(int index) { return index < 3 ? index : index + 1; }

private:
    SolverSettings _settings;
    std::map<std::string, int> _masses;
};

}  // namespace Controllers
