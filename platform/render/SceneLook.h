#pragma once
#include "platform/render/DrawData.h"

namespace Platform::Render {

// How the engine's scene is dressed when it is drawn: the sky behind it, the light on it, the
// blob shadows under round things and the weight of the text standing in the world.
struct SceneLook {
    // Light blue overhead fading to a warm, pale haze at the horizon.
    SkyGradient sky{Color::Rgb(0x6CB6EC), Color::Rgb(0xFFF7E8)};
    // Soft and bright, as a toy box under an overcast sky: the palette's colours read true on
    // the lit side, and white things stay white.
    Lighting lighting{Vec3{-0.35f, -1.0f, 0.55f}.Normalized(),
                      Color{0.52f, 0.50f, 0.46f},
                      Color{0.66f, 0.69f, 0.74f},
                      Color{0.52f, 0.50f, 0.46f},
                      Color{0.16f, 0.18f, 0.22f},
                      3.0f,
                      0.14f};
    bool shadows = true;
    float groundHeight = 0;       // world height the shadow blobs lie on
    float shadowStrength = 0.30f; // opacity of a blob right on the ground
    float shadowFadeHeight = 1.6f;  // blobs of things this high above the ground are gone
    float textOutline = 0.08f;    // outline of world text, fraction of the em
    float textBoldWeight = 0.35f;
};

}  // namespace Platform::Render
