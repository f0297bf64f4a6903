#pragma once
#include "platform/Ref.h"

namespace Platform {

class GameObject;
class Transform;
class Collider;

// Base of everything attached to a scene object. The scene calls the lifecycle hooks in the
// usual order: Awake (when first active) -> OnEnable -> Start (once, before the first Update) ->
// FixedUpdate / Update / LateUpdate -> OnDisable -> OnDestroy.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& Owner() const { return *_owner; }
    Transform& GetTransform() const;
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and the object is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    const std::shared_ptr<bool>& LifetimeToken() const { return _lifetime.Token(); }

protected:
    Component() = default;
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    // A pointer press that started on this object's collider, and its release (wherever it is).
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}

    // Which per-step hooks this component wants; the scene skips the rest.
    enum Needs : unsigned { NeedsUpdate = 1, NeedsFixedUpdate = 2, NeedsLateUpdate = 4 };
    virtual unsigned UpdateNeeds() const { return NeedsUpdate | NeedsFixedUpdate | NeedsLateUpdate; }

private:
    friend class GameObject;
    friend class Scene;
    friend class PhysicsWorld;
    friend class Input;

    GameObject* _owner = nullptr;
    Lifetime _lifetime;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledState = false;  // OnEnable was called and OnDisable not yet
    bool _destroying = false;
    unsigned _needs = 0;
};

}  // namespace Platform
