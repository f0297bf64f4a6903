/*
 * Builds one playable level from constants alone, so no level file is read for it.
 */
#include "content/BuiltInLevel.h"

namespace Content {

Configs::LevelData BuiltInFirstLevel() {
    Configs::LevelData level;
    level.uid = "level_01";
    level.spheres = {{"Sphere2", 2}};
    level.sticks = std::vector<bool>(Configs::LevelData::SlotCount, true);
    return level;
}

}  // namespace Content
