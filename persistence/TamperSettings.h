#pragma once
#include <cstdint>

// The fixed numbers of the tamper check on protected save entries. Every build that must
// read the same save files uses the same values: changing one makes every protected entry
// written before read as tampered.
struct TamperSettings {
    static constexpr std::uint32_t HashSeed = 0x5E1F0A3Bu;
    static constexpr std::uint32_t SmallMultiplier = 37u;
    static constexpr std::uint32_t LargeMultiplier = 0x2C9277B5u;
    // Mixed into every check number, so that a check cannot be recomputed from the value alone.
    static constexpr std::int32_t Salt = 0x47A2D1E9;
};
