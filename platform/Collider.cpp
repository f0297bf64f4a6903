/*
 * Enters a collider in the engine's PhysicsWorld when enabled and removes it when disabled.
 */
#include "platform/Collider.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PhysicsWorld.h"

namespace Platform {

int Collider::Layer() const { return Owner().Layer(); }

void Collider::OnEnable() {
    if (!Engine::Exists()) return;
    if (auto* world = Engine::Current().GetSystem<PhysicsWorld>()) world->Register(*this);
}

void Collider::OnDisable() {
    // Raised before the early return, so old contacts are void even without an engine.
    ++_contactEpoch;
    if (!Engine::Exists()) return;
    if (auto* world = Engine::Current().GetSystem<PhysicsWorld>()) world->Unregister(*this);
}

}  // namespace Platform
