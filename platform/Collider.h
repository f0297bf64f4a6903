#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Shapes.h"

namespace Platform {

// A volume on a scene object that takes part in trigger contacts, rays and pointer presses
// while it is enabled and its object is active. Its layer is its object's layer; its placement
// follows the object's transform. The engine's PhysicsWorld keeps the list of live colliders.
class Collider : public Component {
public:
    bool isTrigger = false;  // a trigger reports overlaps; presses pass through it
    Vec3 center{};           // offset of the volume in the object's local space

    int Layer() const;
    // The volume in world space right now.
    virtual WorldShape Shape() const = 0;

protected:
    Collider() = default;
    void OnEnable() override;
    void OnDisable() override;
    unsigned UpdateNeeds() const override { return 0; }

private:
    friend class PhysicsWorld;
    // Bumped each time the collider leaves the world, so contacts found before that are void.
    unsigned _contactEpoch = 0;
    int _bodyIndex = -1;  // place in the current step's snapshot, -1 when not in it
};

}  // namespace Platform
