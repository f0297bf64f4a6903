/*
 * Forces a stored level number into the allowed range: -5 gives 0 and 1,000,000 gives 999,999,
 * each with a warning, while 12 passes unchanged and unlogged.
 */
#include "persistence/LevelNumbers.h"

#include <string>

#include "platform/Log.h"

int LevelNumbers::Clamped(int stored, const char* field) {
    if (stored >= 0 && stored <= MaxLevel) return stored;
    const int held = stored < 0 ? 0 : MaxLevel;
    Platform::Log::Warning(std::string("The saved ") + field + " " + std::to_string(stored) +
                           " is outside the levels a player can reach (0 to " + std::to_string(MaxLevel) +
                           "); " + std::to_string(held) + " is used");
    return held;
}
