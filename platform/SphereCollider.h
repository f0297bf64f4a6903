#pragma once
#include "platform/Collider.h"

namespace Platform {

// A ball-shaped collider. The radius grows with the object's largest scale factor, so a
// non-uniformly scaled object still gets a round volume that encloses its local ball.
class SphereCollider final : public Collider {
public:
    float radius = 0.5f;  // in the object's local units

    WorldShape Shape() const override;
};

}  // namespace Platform
