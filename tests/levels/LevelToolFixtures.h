#pragma once
#include <string>
#include <utility>
#include <vector>

#include "gameplay/LevelData.h"

// Small levels for the level tool's tests: spheres as (mass, count), the shown stick slots.
namespace LevelToolFixtures {

inline constexpr Configs::LevelPoint UnderLeftEnd3{-3.3f, 0.3f, 0};  // touched three steps left-heavy
inline constexpr Configs::LevelPoint UnderRightEnd3{3.4f, 0.3f, 0};  // touched three steps right-heavy
inline constexpr Configs::LevelPoint UnderRightEnd2{3.45f, 0.65f, 0};  // touched two steps right-heavy

inline Configs::LevelData Level(std::vector<std::pair<int, int>> spheres, std::vector<int> shown = {0, 1, 2, 4, 5, 6}) {
    Configs::LevelData level;
    level.uid = "fixture";
    for (auto [mass, count] : spheres) level.spheres.push_back({"Sphere" + std::to_string(mass), count});
    level.sticks.assign(7, false);
    level.sticks[3] = true;
    for (int slot : shown) level.sticks[static_cast<std::size_t>(slot)] = true;
    return level;
}

inline void Disbalance(Configs::LevelData& level, std::vector<std::pair<int, int>> massAtSlot, bool random = false) {
    level.disbalanced = true;
    level.randomDisbalance = random;
    for (auto [mass, slot] : massAtSlot) level.disbalancedSpheres.push_back({"Sphere" + std::to_string(mass), slot});
}

inline void Bombs(Configs::LevelData& level, std::vector<Configs::LevelPoint> bombs) {
    level.hasBombs = true;
    level.bombPositions = std::move(bombs);
}

}  // namespace LevelToolFixtures
