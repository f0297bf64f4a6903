#pragma once
#include "gameplay/LevelData.h"

namespace Content {

// The first level, built into the program: played when no level of the shipped level file can be
// (the file is missing, broken, or every entry is refused), so the game still starts. Two
// spheres of mass 2, every stick shown.
Configs::LevelData BuiltInFirstLevel();

}  // namespace Content
