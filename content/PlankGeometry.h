#pragma once

// The authored measures of a level, in world units and degrees, in one place.
// The scene templates, the level tool's solver and the bomb placement all read these,
// so what the tool predicts is what the triggers do.
namespace Content {

struct PlankGeometry {
    // The plank turns about its pivot; its root stands at the level origin + (PlankOffsetX, PivotHeight, 0).
    static constexpr float PlankOffsetX = 0.065f;
    static constexpr float PivotHeight = 1.6f;
    // The plank's body (and its collider tagged "Vantrel"): a box centred on the pivot.
    static constexpr float HalfLength = 3.6f;
    static constexpr float HalfThickness = 0.12f;
    static constexpr float HalfDepth = 0.6f;
    // Sticks stand on the top face at these x positions (plank space); lever lengths equal the
    // positions: -3, -2, -1 on the left arm (slots 0..2), 1, 2, 3 on the right (slots 4..6).
    static constexpr int StickLengths[6] = {-3, -2, -1, 1, 2, 3};
    // A glued sphere's centre stands this high above the plank's centre line.
    static constexpr float GlueHeight = HalfThickness + 0.45f;
    // Spheres are all of one size; a sphere's top stick holds the next sphere one diameter up.
    static constexpr float SphereRadius = 0.4f;
    static constexpr float StackStep = 2.0f * SphereRadius;
    // The lever numbers: plaques of this radius below the board, digits this tall.
    static constexpr float LeverPlaqueRadius = 0.28f;
    static constexpr float LeverDigitHeight = 0.4f;
    // Stick trigger volumes: spheres of this radius centred on the glue position. With sticks one
    // unit apart a sphere centred on one stick never reaches its neighbour's volume.
    static constexpr float StickTriggerRadius = 0.45f;
    // Bombs: trigger spheres of this radius at the authored positions (level space).
    static constexpr float BombRadius = 0.3f;
};

// The balance rule's authored tilt settings.
struct TiltSettings {
    static constexpr float DeltaAngle = 6.0f;  // one tilt step, degrees
    static constexpr float MinBorder = 4.0f;   // moment difference from which the tilt is two steps
    static constexpr float MaxBorder = 9.0f;   // above which it is three steps
};

}  // namespace Content
