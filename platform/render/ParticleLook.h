#pragma once
#include <span>

#include "platform/Math.h"
#include "platform/ParticleSystem.h"

namespace Platform::Render {

// How a simulated particle looks, shared by the world pass and the canvas pass, so a burst
// reads the same wherever it plays.
class ParticleLook {
public:
    // One round part of a smiling face, in face radii from its centre, y up.
    struct FacePart {
        Vec2 offset;
        float radius;
        bool ink;  // drawn in the face's ink, else in the face's own colour
    };
    // Face, mouth, the disc that cuts the mouth into a grin, then the eyes: in drawing order.
    static std::span<const FacePart> Smile();
    static constexpr Color Ink{0.24f, 0.15f, 0.06f, 1};
    // A face reads as a smile only near upright: its turn becomes a wobble either way.
    static float SmileTilt(float rotationDegrees);

    // Opacity over its life: full, then fading out over the last part when the system fades.
    static float Alpha(const ParticleSystem::Particle& particle, bool fade);
    // Bright sparks add light (fire); dark ones (smoke) cover what is behind them.
    static float SparkGlow(Color color);
};

}  // namespace Platform::Render
