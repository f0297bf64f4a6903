#pragma once
#include <array>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ray.h"

namespace Platform {

// A perspective camera on a scene object. It looks along its object's +z with +y up, so +x is
// to the right on screen; it fills the whole screen, and its aspect is the screen's.
// Screen points are pixels with the origin at the top-left, y growing downwards.
class Camera : public Component {
public:
    // 4x4 matrix, column-major as GL takes it: element (row, col) at [col * 4 + row].
    using Matrix = std::array<float, 16>;

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    // The first enabled camera on an active object tagged "MainCamera"; null when there is none.
    static Camera* Main();

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;  // width / height of the screen

    // x, y in pixels; z the distance in front of the camera along its forward axis (negative
    // for points behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // From the near plane through a pixel, with a unit direction.
    Ray ScreenPointToRay(Vec2 pixel) const;

    // World to GL eye space (looking down -z); and eye to clip space (depth -1..1).
    Matrix ViewMatrix() const;
    Matrix ProjectionMatrix() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    unsigned UpdateNeeds() const override { return 0; }

private:
    float TanHalfFov() const;
};

}  // namespace Platform
