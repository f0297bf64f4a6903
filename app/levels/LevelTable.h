#pragma once
#include <map>
#include <string>
#include <vector>

#include "levels/LevelChecker.h"
#include "gameplay/LevelData.h"
#include "levels/LevelSolver.h"

// The level tool's printouts: the check table and a solution, as plain text.
class LevelTable {
public:
    static std::string Table(const std::vector<Configs::LevelData>& levels,
                             const std::vector<Controllers::LevelReport>& reports,
                             const Controllers::LevelSolver& solver);
    static std::string Solution(const Configs::LevelData& level, int id, const Controllers::LevelSolution& solution,
                                const Controllers::LevelSolver& solver);

    // "1 2 2 3": the masses of the row, in row order ("rnd 6 of 1/2/3" in random mode).
    static std::string Spheres(const Configs::LevelData& level, const std::map<std::string, int>& masses);
    // "ooo|o.o": each stick slot, left to right, 'o' shown and '.' hidden.
    static std::string Sticks(const Configs::LevelData& level);
    // "3@1 2@5": mass on slot for each disbalance sphere ("rnd 2" when redrawn per build).
    static std::string Disbalance(const Configs::LevelData& level, const std::map<std::string, int>& masses);
};
