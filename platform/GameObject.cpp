/*
 * Forwards activity changes and new components to the owning scene, which is told only after the
 * object's own state is updated; a component reads its transform and activity through its owner,
 * so it must be attached first.
 */
#include "platform/GameObject.h"

#include "platform/Scene.h"

namespace Platform {

GameObject::GameObject(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    _scene->OnActiveChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->_owner = this;
    // The reference is taken before the move empties the pointer; the component itself stays put
    // on the heap.
    Component& c = *component;
    _components.push_back(std::move(component));
    _scene->OnComponentAttached(c);
}

Transform& Component::GetTransform() const { return _owner->GetTransform(); }

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_destroying && _owner->ActiveInHierarchy() && !_owner->IsPrototype();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    _owner->GetScene().OnComponentEnabledChanged(*this);
}

}  // namespace Platform
