#pragma once
#include <string>
#include <vector>

#include "gameplay/LevelData.h"
#include "levels/LevelDifficulty.h"

// The difficulty figures of a level list as a table for reading and as JSON for scripts.
class DifficultyTable {
public:
    // The header explains every column and the score's formula.
    static std::string Table(const std::vector<Configs::LevelData>& levels,
                             const std::vector<Controllers::DifficultyFigures>& figures);
    static std::string Json(const std::vector<Configs::LevelData>& levels,
                            const std::vector<Controllers::DifficultyFigures>& figures);
    // The mean score of each block of ten levels, one line each.
    static std::string Blocks(const std::vector<Configs::LevelData>& levels,
                              const std::vector<Controllers::DifficultyFigures>& figures);
    static std::string Legend();
};
