#pragma once
#include <cstdint>
#include <random>

namespace Platform {

// The process-wide random source. Unseeded (time-seeded) by default; the headless
// driver and tests seed it so every run is reproducible.
class Random {
public:
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static void Seed(std::uint32_t seed);

private:
    static std::mt19937& Engine();
};

}  // namespace Platform
