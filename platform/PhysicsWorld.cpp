#include "platform/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/Transform.h"

namespace Platform {

PhysicsWorld::PhysicsWorld() {
    _colliders.reserve(64);
    _bodies.reserve(64);
    _pairs.reserve(32);
    _contacts.reserve(32);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Register(Collider& collider) {
    if (std::find(_colliders.begin(), _colliders.end(), &collider) == _colliders.end())
        _colliders.push_back(&collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    std::erase(_colliders, &collider);
    std::erase_if(_pairs, [&](const Pair& p) { return p.a.Raw() == &collider || p.b.Raw() == &collider; });
}

bool PhysicsWorld::Live(const Collider* collider) {
    return collider && collider->IsActiveAndEnabled() && !collider->Owner().IsDestroying();
}

void PhysicsWorld::AfterPhysicsStep() {
    CollectBodies();
    for (Pair& p : _pairs) p.seen = false;
    _contacts.clear();
    IndexPairs(true);
    FindOverlaps();
    IndexPairs(false);
    EndUnseenPairs();
    // Partings first, so an object that moves from one volume into the next hears it in
    // that order.
    Dispatch(false);
    // Volumes entered in the same step are announced farthest first, so the closest one is
    // the last a component hears of: an object that swept into two volumes at once ends up
    // with the one it is really in.
    std::stable_sort(_contacts.begin(), _contacts.end(), [](const Contact& x, const Contact& y) {
        return x.enter && y.enter && x.separation > y.separation;
    });
    Dispatch(true);
    _contacts.clear();
}

void PhysicsWorld::CollectBodies() {
    _bodies.clear();
    for (Collider* c : _colliders) {
        c->_bodyIndex = -1;
        if (!Live(c)) continue;
        WorldShape shape = c->Shape();
        c->_bodyIndex = static_cast<int>(_bodies.size());
        _bodies.push_back({c, &c->GetTransform(), shape, shape.BoundingRadius(), c->isTrigger});
    }
}

// Lets the pair loop find a contact in progress by the two bodies' places, without a search.
// Only the entries set here are cleared again, so the table is all -1 between steps.
void PhysicsWorld::IndexPairs(bool set) {
    const std::size_t n = _bodies.size();
    if (set) {
        if (_pairSlots.size() < n * n) _pairSlots.resize(n * n, -1);
        _indexedPairs = _pairs.size();
    }
    for (std::size_t k = 0; k < _indexedPairs; ++k) {
        const Collider* a = _pairs[k].a.Get();
        const Collider* b = _pairs[k].b.Get();
        if (!a || !b || a->_bodyIndex < 0 || b->_bodyIndex < 0) continue;
        const auto ia = static_cast<std::size_t>(a->_bodyIndex), ib = static_cast<std::size_t>(b->_bodyIndex);
        const int value = set ? static_cast<int>(k) : -1;
        _pairSlots[ia * n + ib] = value;
        _pairSlots[ib * n + ia] = value;
    }
}

void PhysicsWorld::FindOverlaps() {
    const std::size_t n = _bodies.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Body& a = _bodies[i];
        for (std::size_t j = i + 1; j < n; ++j) {
            const Body& b = _bodies[j];
            if (!a.trigger && !b.trigger) continue;
            Vec3 d = a.shape.center - b.shape.center;
            float reach = a.bound + b.bound;
            if (Vec3::Dot(d, d) > reach * reach) continue;
            const int slot = _pairSlots[i * n + j];
            Pair* existing = slot >= 0 ? &_pairs[static_cast<std::size_t>(slot)] : nullptr;
            bool oneHierarchy = a.transform->IsChildOf(b.transform) || b.transform->IsChildOf(a.transform);
            if (oneHierarchy && !existing) continue;
            if (!ShapesOverlap(a.shape, b.shape)) continue;
            if (existing) {
                existing->seen = true;
                continue;
            }
            _pairs.push_back({Ref<Collider>(a.collider), Ref<Collider>(b.collider), true});
            _contacts.push_back({_pairs.back().a, _pairs.back().b, a.collider->_contactEpoch,
                                 b.collider->_contactEpoch, true, (a.shape.center - b.shape.center).Length()});
        }
    }
}

void PhysicsWorld::EndUnseenPairs() {
    for (const Pair& p : _pairs) {
        if (p.seen) continue;
        Collider* a = p.a.Get();
        Collider* b = p.b.Get();
        // A side that is no longer live leaves quietly; only two live volumes part with a call.
        if (Live(a) && Live(b)) _contacts.push_back({p.a, p.b, a->_contactEpoch, b->_contactEpoch, false});
    }
    std::erase_if(_pairs, [](const Pair& p) { return !p.seen; });
}

void PhysicsWorld::Dispatch(bool enter) {
    // Handlers may switch colliders off or destroy objects: every call re-checks both sides.
    auto valid = [](const Contact& c) {
        Collider* a = c.a.Get();
        Collider* b = c.b.Get();
        return Live(a) && Live(b) && a->_contactEpoch == c.epochA && b->_contactEpoch == c.epochB;
    };
    for (std::size_t i = 0; i < _contacts.size(); ++i) {
        const Contact& c = _contacts[i];
        if (c.enter != enter) continue;
        if (!valid(c)) continue;
        SendTrigger(c.a->Owner(), *c.b, enter);
        if (!valid(c)) continue;
        SendTrigger(c.b->Owner(), *c.a, enter);
    }
}

void PhysicsWorld::SendTrigger(GameObject& target, Collider& other, bool enter) {
    Ref<GameObject> alive(&target);
    Ref<Collider> otherAlive(&other);
    for (std::size_t k = 0; alive && otherAlive && k < target.Components().size(); ++k) {
        Component* c = target.Components()[k].get();
        if (!c->IsActiveAndEnabled()) continue;
        if (enter)
            c->OnTriggerEnter(other);
        else
            c->OnTriggerExit(other);
    }
}

void PhysicsWorld::SendMouse(GameObject& target, bool down) {
    Ref<GameObject> alive(&target);
    for (std::size_t k = 0; alive && k < target.Components().size(); ++k) {
        Component* c = target.Components()[k].get();
        if (!c->IsActiveAndEnabled()) continue;
        if (down)
            c->OnMouseDown();
        else
            c->OnMouseUp();
    }
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, unsigned layerMask, bool hitTriggers,
                           RaycastHit& out) const {
    Vec3 dir = ray.direction.Normalized();
    if (dir == Vec3{} || !(maxDistance >= 0)) return false;
    Collider* best = nullptr;
    float bestDistance = maxDistance;
    for (Collider* c : _colliders) {
        if (!Live(c) || (c->isTrigger && !hitTriggers) || !(layerMask & Layers::Mask(c->Layer()))) continue;
        float distance = 0;
        if (!RayEntry(c->Shape(), ray.origin, dir, distance) || distance > bestDistance) continue;
        if (best && distance == bestDistance) continue;  // ties go to the one enabled first
        best = c;
        bestDistance = distance;
    }
    if (!best) return false;
    out.collider = best;
    out.distance = bestDistance;
    out.point = ray.origin + dir * bestDistance;
    return true;
}

void PhysicsWorld::PointerPhase() {
    Input& input = Engine::Current().GetInput();
    if (input.WentUp()) {
        // A cancelled touch also ends the press: whoever is holding on must let go.
        GameObject* picked = _picked.Get();
        _picked.Reset();
        if (picked) SendMouse(*picked, false);
    }
    if (!input.WentDown() || input.PressConsumed()) return;
    Camera* camera = Camera::Main();
    if (!camera) return;
    RaycastHit hit;
    if (!Raycast(camera->ScreenPointToRay(input.Position()), PressRayLength, Layers::All, false, hit)) return;
    GameObject& target = hit.collider->Owner();
    _picked.Reset(&target);
    SendMouse(target, true);
}

}  // namespace Platform
