#include "platform/Random.h"

#include <chrono>

#include "platform/EngineValue.h"

namespace Platform {

// The current engine's source: it starts where the source stood outside any engine (seeded from
// the clock, or by a host or a test before it made the engine), and the draws of one engine
// never move another's.
std::mt19937& Random::Engine() {
    static EngineValue<std::mt19937> engine{
        std::mt19937(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())),
        EngineStart::FromOutside};
    return engine.Get();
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
