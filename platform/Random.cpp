/*
 * Draws all numbers from one generator, seeded from the clock on first use; Seed restarts its
 * sequence, so earlier draws stay unrepeatable.
 */
#include "platform/Random.h"

#include <chrono>

namespace Platform {

std::mt19937& Random::Engine() {
    static std::mt19937 engine(static_cast<std::uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    return engine;
}

void Random::Seed(std::uint32_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Modulo of a 32-bit draw: deterministic across standard libraries, unlike the distributions.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Range(-2, 3) has span 5; a draw of 7 leaves 2 and gives 0.
    auto draw = static_cast<std::uint64_t>(Engine()()) % span;
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw));
}

float Random::Range(float minInclusive, float maxInclusive) {
    // Divides by the largest 32-bit draw, so unit can reach exactly 1.
    double unit = static_cast<double>(Engine()()) / 4294967295.0;
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * unit);
}

}  // namespace Platform
