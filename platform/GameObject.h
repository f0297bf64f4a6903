/*
 * Keeps a scene object's state and finds components on it, its descendants or its ancestors.
 * AddComponent builds the component and hands it to Attach, which sets its owner, stores it and
 * then tells the scene. The lookups use dynamic_cast, so T may be a base class, and they pass over
 * components being destroyed. Scene and Transform are friends and so can reach private state such
 * as _destroying, which has only a getter here.
 */
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

namespace Platform {

class Scene;
struct Template;

// A scene object: name, tag, layer, active flag, a transform and its components.
// Objects are owned by the scene; everyone else holds a Ref<GameObject> or a raw pointer
// for the length of a call.
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const { return *_scene; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroying() const { return _destroying; }
    bool IsPrototype() const { return _prototype; }
    const Template* SourceTemplate() const { return _template; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    const std::shared_ptr<bool>& LifetimeToken() const { return _lifetime.Token(); }

private:
    friend class Scene;
    friend class Transform;
    void Attach(std::unique_ptr<Component> component);
    template <class T>
    static void Collect(const Transform& t, std::vector<T*>& out, bool includeInactive);

    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    // SetActive does not touch this one; it changes _activeSelf and notifies the scene.
    bool _activeInHierarchy = true;
    bool _destroying = false;
    bool _teardownDone = false;  // its components saw OnDisable/OnDestroy; it leaves at the flush
    bool _prototype = false;
    bool _survivesLoad = false;
    const Template* _template = nullptr;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    // Declared last, so destroyed first: the components go next and the transform after them,
    // still in place while they are torn down.
    Lifetime _lifetime;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    // T's constructor runs before Attach sets the owner, so it cannot use GetTransform or anything
    // else that goes through the owner.
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    // Components are tried in the order they are stored, and the first match wins, even one that
    // is disabled.
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroying) return t;
    return nullptr;
}

template <class T>
void GameObject::Collect(const Transform& t, std::vector<T*>& out, bool includeInactive) {
    const GameObject& o = t.Owner();
    // An inactive object cuts off its whole branch, not just its own components.
    if (!includeInactive && !o.ActiveInHierarchy()) return;
    for (const auto& c : o._components)
        if (auto* found = dynamic_cast<T*>(c.get()); found && !c->_destroying) out.push_back(found);
    for (Transform* child : t.Children()) Collect(*child, out, includeInactive);
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    // Collect only appends, so results of an earlier call must go first.
    out.clear();
    Collect(_transform, out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    // Depth first: with children A and B, a match deep under A comes before one on B itself.
    for (Transform* child : _transform.Children())
        if (T* found = child->Owner().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    // Starts at this object and ignores active state, so a component on an inactive ancestor is
    // found too.
    for (const Transform* t = &_transform; t; t = t->Parent())
        if (T* found = t->Owner().GetComponent<T>()) return found;
    return nullptr;
}

}  // namespace Platform
