#pragma once
#include "platform/Math.h"

// The authored values of the game scene in one place: how far apart levels are, how the
// sphere row is laid out, how long the camera travels, and the look of the pieces.
namespace Content {

struct Authoring {
    // Levels stand this far apart along +x: far enough that the next level is off screen.
    static constexpr float Distance = 14.0f;
    // Spacing of the spheres waiting in their row.
    static constexpr float SpawnWidth = 1.1f;
    // The camera's travel between levels, in seconds.
    static constexpr float CameraTimer = 2.0f;
    // The row of waiting spheres: in front of the plank, resting on the ground, near enough the
    // camera that a waiting sphere is a comfortable grab on a phone. A second row stands nearer
    // still, half a place right, so each of its spheres shows whole between two of the first.
    static constexpr Platform::Vec3 SpheresHolder{0, 0.42f, -3.0f};
    static constexpr float RowDepth = 2.8f;
    static constexpr float RowShift = -0.5f * SpawnWidth;
    // The camera: in front of and above the level, looking slightly down.
    static constexpr Platform::Vec3 CameraPosition{0, 4.4f, -13.0f};
    static constexpr float CameraPitch = 7.5f;
    static constexpr float CameraFov = 60.0f;
    // Runner: waits on the ground behind the left arm, between the pivot and the arm's end, so
    // it never stands in front of a bomb, a peg or a stack.
    static constexpr Platform::Vec3 RunnerPosition{-1.6f, 0, 1.35f};

    // Colours.
    static constexpr Platform::Color Grass = Platform::Color::Rgb(0x78B85A);
    static constexpr Platform::Color Soil = Platform::Color::Rgb(0x8A6642);
    static constexpr Platform::Color Wood = Platform::Color::Rgb(0xC98D4F);
    static constexpr Platform::Color DarkWood = Platform::Color::Rgb(0x7A4E2A);
    static constexpr Platform::Color Stone = Platform::Color::Rgb(0x9AA0A8);
    static constexpr Platform::Color BombBody = Platform::Color::Rgb(0x2B2D33);
    static constexpr Platform::Color Fire = Platform::Color::Rgb(0xFF8A1F);
    static constexpr Platform::Color HintArrow = Platform::Color::Rgb(0xFFF3B0, 0.8f);
    static constexpr Platform::Color Steel = Platform::Color::Rgb(0xB8C2CC);
    static constexpr Platform::Color FixedRim = Platform::Color::Rgb(0x23252C);
    static constexpr Platform::Color LeverMark = Platform::Color::Rgb(0xFFF4DC);
    static constexpr Platform::Color LandingGlow = Platform::Color::Rgb(0xFFE45C, 0.8f);
    static constexpr Platform::Color BombGlow = Platform::Color::Rgb(0xFF2A1A, 0.3f);
    static constexpr Platform::Color DangerZone = Platform::Color::Rgb(0xFF3B2A, 0.42f);
    static constexpr Platform::Color DangerEdge = Platform::Color::Rgb(0xE02010, 0.75f);
    static constexpr Platform::Color BlastFlash = Platform::Color::Rgb(0xFFF6D0, 0.95f);
    static constexpr Platform::Color Cloud = Platform::Color::Rgb(0xFFFFFF, 0.92f);
};

}  // namespace Content
