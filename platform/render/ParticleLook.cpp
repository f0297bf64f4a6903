/*
 * Works out particle appearance from plain numbers, holding no state, so equal input gives an
 * equal look in each pass.
 */
#include "platform/render/ParticleLook.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Platform::Render {

std::span<const ParticleLook::FacePart> ParticleLook::Smile() {
    static constexpr std::array<FacePart, 5> parts = {{
        {{0, 0}, 1.0f, false},
        {{0, -0.08f}, 0.50f, true},
        {{0, 0.10f}, 0.53f, false},
        {{-0.33f, 0.26f}, 0.12f, true},
        {{0.33f, 0.26f}, 0.12f, true},
    }};
    return parts;
}

// Swings between -25 and 25 degrees: a turn of 90 gives 25, 180 gives 0, 270 gives -25.
float ParticleLook::SmileTilt(float rotationDegrees) { return 25.0f * std::sin(rotationDegrees * Deg2Rad); }

float ParticleLook::Alpha(const ParticleSystem::Particle& particle, bool fade) {
    // Also guards the division below against a zero lifetime.
    if (!fade || particle.lifetime <= 0) return 1;
    // Seen whole for most of its life: a burst that fades from the start looks thin.
    float left = 1 - particle.age / particle.lifetime;
    // Stays at 1 for two thirds of the life; at five sixths it is 0.5.
    return std::clamp(left * 3.0f, 0.0f, 1.0f);
}

float ParticleLook::SparkGlow(Color color) {
    float luma = 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b;
    // Zero up to a luma of 0.35, then rising to the cap of 0.85 at 0.69.
    return std::clamp((luma - 0.35f) * 2.5f, 0.0f, 0.85f);
}

}  // namespace Platform::Render
