#pragma once
#include <array>
#include <cstddef>

#include "gameplay/BalanceRule.h"
#include "levels/PlankContact.h"

namespace Controllers {

// The measures the solver plays by; the content fills them from the authored plank and tilt.
struct SolverSettings {
    PlankShape plank;
    std::array<int, 6> stickLengths{};  // lever lengths of slots 0, 1, 2, 4, 5, 6
    float bombRadius = 0;
    TiltParameters tilt;
    // States one search may visit before it gives up and calls the level too big to search. The
    // levels as shipped need a few thousand at most.
    std::size_t maxStates = 4000000;
};

}  // namespace Controllers
