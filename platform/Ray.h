#pragma once
#include "platform/Math.h"

namespace Platform {

class Collider;

// A half-line in world space. The direction need not be of unit length; casts normalise it.
struct Ray {
    Vec3 origin{};
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction.Normalized() * distance; }
};

// The nearest collider a cast met. `collider` lives at least until the end of the frame.
struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{};
    float distance = 0;
};

}  // namespace Platform
