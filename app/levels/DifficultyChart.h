#pragma once
#include <vector>

#include "app/levels/Canvas.h"
#include "gameplay/LevelData.h"
#include "levels/LevelDifficulty.h"

// The difficulty curve as a picture: the score of every level with the mean of each block of ten,
// a strip under it marking the ideas each level uses, and a dashed line where an idea first
// appears.
class DifficultyChart {
public:
    static Canvas Draw(const std::vector<Configs::LevelData>& levels,
                       const std::vector<Controllers::DifficultyFigures>& figures);
};
