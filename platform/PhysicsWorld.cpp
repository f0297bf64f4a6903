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
    KeepTouchingPairs();
    FindOverlaps();
    EndUnseenPairs();
    // Partings first, so an object that moves from one volume into the next hears it in
    // that order.
    Dispatch(false);
    // Volumes entered in the same step are announced farthest first, so the closest one is
    // the last a component hears of: an object that swept into two volumes at once ends up
    // with the one it is really in. Equal ones keep the order of the bodies.
    std::erase_if(_contacts, [](const Contact& c) { return !c.enter; });
    std::sort(_contacts.begin(), _contacts.end(), [](const Contact& x, const Contact& y) {
        return x.separation != y.separation ? x.separation > y.separation : x.order < y.order;
    });
    Dispatch(true);
    _contacts.clear();
}

void PhysicsWorld::CollectBodies() {
    _bodies.clear();
    _centres.clear();
    _bounds.clear();
    _triggers.clear();
    for (Collider* c : _colliders) {
        c->_bodyIndex = -1;
        if (!Live(c)) continue;
        WorldShape shape = c->Shape();
        c->_bodyIndex = static_cast<int>(_bodies.size());
        _bodies.push_back({c, &c->GetTransform(), shape, shape.BoundingRadius(), c->isTrigger});
        _centres.push_back(shape.center);
        _bounds.push_back(_bodies.back().bound);
        _triggers.push_back(c->isTrigger ? 1 : 0);
    }
}

std::uint64_t PhysicsWorld::PairKey(int a, int b) {
    const auto lo = static_cast<std::uint64_t>(std::min(a, b)), hi = static_cast<std::uint64_t>(std::max(a, b));
    return lo << 32 | hi;
}

// Overlaps in progress go on while the volumes still touch, whatever joined their objects since.
void PhysicsWorld::KeepTouchingPairs() {
    _known.clear();
    for (Pair& p : _pairs) {
        const Collider* a = p.a.Get();
        const Collider* b = p.b.Get();
        if (!a || !b || a->_bodyIndex < 0 || b->_bodyIndex < 0) continue;
        _known.push_back(PairKey(a->_bodyIndex, b->_bodyIndex));
        const Body& x = _bodies[static_cast<std::size_t>(a->_bodyIndex)];
        const Body& y = _bodies[static_cast<std::size_t>(b->_bodyIndex)];
        Vec3 d = x.shape.center - y.shape.center;
        float reach = x.bound + y.bound;
        p.seen = !(Vec3::Dot(d, d) > reach * reach) && ShapesOverlap(x.shape, y.shape);
    }
    _knownSet.Fill(_known);
}

void PhysicsWorld::FindOverlaps() {
    const std::size_t first = _contacts.size();
    for (const BroadPhase::Pair& candidate : _broadPhase.Find(_centres, _bounds, &_triggers)) {
        const Body& a = _bodies[candidate.first];
        const Body& b = _bodies[candidate.second];
        if (!a.trigger && !b.trigger) continue;
        const std::uint64_t key = PairKey(static_cast<int>(candidate.first), static_cast<int>(candidate.second));
        if (_knownSet.Contains(key)) continue;
        if (a.transform->IsChildOf(b.transform) || b.transform->IsChildOf(a.transform)) continue;
        if (!ShapesOverlap(a.shape, b.shape)) continue;
        _contacts.push_back({Ref<Collider>(a.collider), Ref<Collider>(b.collider), a.collider->_contactEpoch,
                             b.collider->_contactEpoch, true, (a.shape.center - b.shape.center).Length(), key});
    }
    // New overlaps join in the order a check of every pair would have found them.
    std::sort(_contacts.begin() + static_cast<std::ptrdiff_t>(first), _contacts.end(),
              [](const Contact& x, const Contact& y) { return x.order < y.order; });
    for (std::size_t k = first; k < _contacts.size(); ++k) _pairs.push_back({_contacts[k].a, _contacts[k].b, true});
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
