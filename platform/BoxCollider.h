#pragma once
#include "platform/Collider.h"

namespace Platform {

// A box-shaped collider, turned with its object's world rotation and stretched by its scale.
class BoxCollider final : public Collider {
public:
    Vec3 size{1, 1, 1};  // full edge lengths in the object's local units

    WorldShape Shape() const override;
};

}  // namespace Platform
