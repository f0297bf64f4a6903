#pragma once
#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/BalanceRule.h"
#include "gameplay/LevelData.h"
#include "levels/PlayPosition.h"
#include "levels/SolverSettings.h"

namespace Controllers {

enum class SolveStatus {
    Solved,
    Unsolvable,          // no sequence of drags wins without touching a bomb
    InvalidLevel,        // a template without a mass, or a level too big to search
    BombTouchedAtStart,  // the plank touches a bomb before the player moves
    WonAtStart,          // the position is won already (the disbalance alone wins the level)
};

struct LevelSolution {
    SolveStatus status = SolveStatus::Unsolvable;
    std::string problem;  // why the level is not solvable, in words
    int startLeft = 0, startRight = 0;
    BalanceVerdict start;     // the tilt once the disbalance spheres have glued
    std::vector<Drag> drags;  // a shortest win: no sequence of fewer drags wins
    std::size_t states = 0;   // states the search reached

    bool Solvable() const { return status == SolveStatus::Solved; }
};

// A winning end position: the masses on every stick slot (a stack's order does not count),
// slots 0..6, each list sorted.
using EndPosition = std::array<std::vector<int>, Configs::LevelData::SlotCount>;

// Plays a level by the game's own rules, without a scene: a drag places a row sphere on a shown
// free stick or on a stack's top, moves a stack's top sphere (the player's own) to another stick
// or stack top, or takes it back to its row place. The game checks the balance once per drag
// (when the sphere has glued, or halfway back to the row), so the plank turns once per drag,
// from the tilt before it to the tilt after it, and that turn must miss every bomb. Bombs count
// as armed all the time (they are, after the first check of a session and after every restart),
// so a sequence found here is one the game lets a player win with. Stacks may grow as tall as the
// spheres allow; the game sets no limit.
class LevelSolver {
public:
    LevelSolver(SolverSettings settings, std::map<std::string, int> masses);

    // A shortest win from the level's start (breadth-first over the drags).
    // placementsOnly: as if spheres could only be placed from the row (to see whether moves
    // offer a shortcut).
    LevelSolution Solve(const Configs::LevelData& level, bool placementsOnly = false) const;
    bool IsWinnable(const Configs::LevelData& level) const { return Solve(level).Solvable(); }
    // A shortest win from a position of play (the hint's question). The plank is taken to rest
    // at the tilt of the position's sums.
    LevelSolution SolveFrom(const PlayPosition& position, bool placementsOnly = false) const;
    // The first drag of a shortest win from the position; none when no win is left (or the
    // position is won already).
    std::optional<Drag> FirstDrag(const PlayPosition& position) const;

    // The level's start: its row in list order, its disbalance spheres on their sticks (one
    // over a hidden stick falls past the plank and is left out), its bombs. False (with the
    // problem in words) for a sphere template without a mass.
    bool StartPosition(const Configs::LevelData& level, PlayPosition& position, std::string& problem) const;

    // Every winning end position a player can reach from the position (with no earlier win and
    // no bomb on the way), sorted; false when the search outgrew the settings' state limit.
    // From a level's start most are proven by straight placement orders; walk: find them all by
    // walking every reachable state instead (slower; it checks the quick way).
    bool WinningPositions(const PlayPosition& position, std::vector<EndPosition>& out,
                          std::size_t* states = nullptr, bool walk = false) const;

    // The verdict and tilt of a state with these arm sums.
    BalanceVerdict Tilt(int left, int right) const;

    const SolverSettings& Settings() const { return _settings; }
    const std::map<std::string, int>& Masses() const { return _masses; }
    static int SlotOfIndex(int index) { return index < 3 ? index : index + 1; }
    static int IndexOfSlot(int slot) { return slot < Configs::LevelData::PivotSlot ? slot : slot - 1; }

private:
    SolverSettings _settings;
    std::map<std::string, int> _masses;
};

}  // namespace Controllers
