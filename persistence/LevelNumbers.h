#pragma once

// The range of level numbers a player can reach. Saved progress counts levels from 0 and the
// screen shows the count plus one; a million levels is far beyond any real play, and keeps every
// sum the game makes of a level number (the shown number, the next level) well inside an int.
namespace LevelNumbers {

constexpr int MaxLevel = 999'999;

// A stored level number held within 0..MaxLevel; a value outside is logged as a warning naming
// `field` and the value, and the nearest end is used.
int Clamped(int stored, const char* field);

}  // namespace LevelNumbers
