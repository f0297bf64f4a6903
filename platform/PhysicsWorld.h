#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/BroadPhase.h"
#include "platform/KeySet.h"
#include "platform/Engine.h"
#include "platform/Ray.h"
#include "platform/Ref.h"
#include "platform/Shapes.h"

namespace Platform {

class Collider;
class GameObject;
class Transform;

// Trigger contacts, rays and pointer presses on scene colliders.
//
// After every physics step it finds the pairs of live colliders that overlap, at least one of
// them a trigger, and tells every enabled component of both objects once when a pair starts
// (OnTriggerEnter) and once when it ends (OnTriggerExit). Colliders of one hierarchy (an object
// and its ancestors) never start a pair, so a sphere does not touch the stick it carries; a pair
// that already touches when its objects are joined (a sphere glued under a stick) goes on until
// the volumes part. A collider that is disabled, deactivated or destroyed leaves its pairs
// without an exit call, and enters them again when it comes back while still overlapping.
//
// Candidate pairs come from a broad phase whose cost grows with the colliders and their real
// neighbours; the exact tests and the order of the calls are those of a check of every pair.
//
// A pointer press that the interface did not take is cast from the main camera against solid
// colliders; the nearest one's object gets OnMouseDown, and OnMouseUp when that press ends,
// wherever the pointer is then.
class PhysicsWorld : public EngineSystem {
public:
    static constexpr float PressRayLength = 1000;

    PhysicsWorld();
    ~PhysicsWorld() override;

    // Nearest collider on a layer of `layerMask` that the ray enters within `maxDistance`;
    // triggers count only with `hitTriggers`. Colliders the ray starts inside are passed over.
    bool Raycast(const Ray& ray, float maxDistance, unsigned layerMask, bool hitTriggers, RaycastHit& out) const;
    // The object the held pointer press went to; null when none or when it is gone.
    GameObject* PickedObject() const { return _picked.Get(); }
    std::size_t ColliderCount() const { return _colliders.size(); }
    std::size_t ContactCount() const { return _pairs.size(); }

    void AfterPhysicsStep() override;
    void PointerPhase() override;

private:
    friend class Collider;
    struct Body {
        Collider* collider;
        const Transform* transform;
        WorldShape shape;
        float bound;
        bool trigger;
    };
    struct Pair {
        Ref<Collider> a, b;
        bool seen;
    };
    struct Contact {
        Ref<Collider> a, b;
        unsigned epochA, epochB;
        bool enter;
        float separation = 0;  // distance between the two volumes' centres
        std::uint64_t order = 0;  // the two bodies' places, for the order of a full pair check
    };

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    static bool Live(const Collider* collider);
    void CollectBodies();
    void KeepTouchingPairs();
    void FindOverlaps();
    static std::uint64_t PairKey(int a, int b);
    void EndUnseenPairs();
    void Dispatch(bool enter);
    static void SendTrigger(GameObject& target, Collider& other, bool enter);
    static void SendMouse(GameObject& target, bool down);

    std::vector<Collider*> _colliders;  // enabled ones, in the order they were enabled
    std::vector<Body> _bodies;          // this step's snapshot
    std::vector<Pair> _pairs;           // overlaps in progress
    std::vector<Contact> _contacts;     // this step's notifications
    std::vector<Vec3> _centres;         // bodies' bounding spheres, for the broad phase
    std::vector<float> _bounds;
    std::vector<std::uint8_t> _triggers;
    std::vector<std::uint64_t> _known;  // body pairs of the overlaps in progress
    KeySet _knownSet;
    BroadPhase _broadPhase;
    Ref<GameObject> _picked;
};

}  // namespace Platform
