/*
 * Owns the game objects and decides when their components get each lifecycle call. Factories run
 * with _building raised, so a hierarchy is complete before its components wake; after that,
 * changes of the active or enabled state lead to OnEnable and OnDisable. Per-component flags
 * record which calls were already made, and they are set before the call so that a callback
 * re-entering the scene does not repeat it. Destroy and LoadScene only record a request;
 * FlushDestroyed and ProcessSceneLoad carry it out later.
 */
#include "platform/Scene.h"

#include <algorithm>

#include "platform/Fail.h"
#include "platform/Log.h"

namespace Platform {

Scene::Scene() = default;

Scene::~Scene() {
    // Tear everything down in order so components see their OnDisable/OnDestroy.
    for (auto& o : _objects) o->_destroying = true;
    // Every object is already marked here, so a Destroy call from a teardown callback changes
    // nothing. The list is cleared only after all the callbacks have run.
    for (auto& o : _objects)
        if (!o->GetTransform().Parent()) DestroyNow(*o);
    _objects.clear();
    _prototypes.clear();
}

// The parent link, active state and prototype flag are set directly, so creating a child triggers
// no lifecycle calls. The scene keeps ownership; the returned pointer survives growth of the list
// because the objects sit behind unique_ptr.
GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    _objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* object = _objects.back().get();
    if (parent) {
        object->_transform._parent = parent;
        parent->_children.push_back(&object->_transform);
        object->_activeInHierarchy = parent->Owner().ActiveInHierarchy();
        object->_prototype = parent->Owner().IsPrototype();
    }
    return object;
}

GameObject* Scene::Instantiate(const Template& tmpl, Transform* parent) {
    FULCRUM_FAIL_IF(!tmpl.build,
                    "Cannot instantiate template \"" + tmpl.name + "\": it has no factory", nullptr);
    // A depth count, not a flag: when a factory instantiates another template, the inner hierarchy
    // stays asleep and wakes with the outermost one.
    ++_building;
    GameObject* root = tmpl.build(*this);
    --_building;
    FULCRUM_FAIL_IF(!root, "Template \"" + tmpl.name + "\" built nothing", nullptr);
    // Only the address is kept, so the template must outlive any use of this object as an original
    // for Instantiate.
    root->_template = &tmpl;
    if (parent) root->GetTransform().SetParent(parent, false);
    if (!Building()) ActivateBuilt(*root);
    return root;
}

// Runs the original's template again; changes made to the original since it was built are not
// carried over.
GameObject* Scene::Instantiate(const GameObject& original, Transform* parent) {
    FULCRUM_FAIL_IF(!original._template,
                    "Cannot instantiate \"" + original.Name() + "\": it was not made from a template", nullptr);
    return Instantiate(*original._template, parent);
}

GameObject* Scene::CreatePrototype(const Template& tmpl) {
    ++_building;
    GameObject* root = tmpl.build ? tmpl.build(*this) : nullptr;
    --_building;
    FULCRUM_FAIL_IF(!root, "Template \"" + tmpl.name + "\" has no factory or built nothing", nullptr);
    root->_template = &tmpl;
    root->_survivesLoad = true;
    // Move the whole subtree out of the live objects: prototypes never run.
    std::vector<Transform*> stack{&root->GetTransform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->Owner()._prototype = true;
        t->Owner()._activeInHierarchy = false;
        for (Transform* c : t->Children()) stack.push_back(c);
    }
    // The stable partition keeps the live objects in their update order: A, P, B with P a
    // prototype becomes A, B and then P, which moves to the other list.
    auto moved = std::stable_partition(_objects.begin(), _objects.end(),
                                       [](const std::unique_ptr<GameObject>& o) { return !o->_prototype; });
    for (auto it = moved; it != _objects.end(); ++it) _prototypes.push_back(std::move(*it));
    _objects.erase(moved, _objects.end());
    return root;
}

void Scene::OnComponentAttached(Component& c) {
    // Read once at attachment; the update passes filter by this stored mask.
    c._needs = c.UpdateNeeds();
    GameObject& o = c.Owner();
    if (Building() || o._prototype || !o._activeInHierarchy) return;
    c._awoken = true;
    c.Awake();
    // Awake may have disabled or destroyed the component, switched off its object, or already
    // caused OnEnable, so everything is checked again.
    if (c._enabled && !c._destroying && o._activeInHierarchy && !c._enabledState) {
        c._enabledState = true;
        c.OnEnable();
        if (!c._started) _pendingStarts.emplace_back(&c);
    }
}

// Compares the wanted state with the one last announced, so setting the same value twice makes no
// second call. Before Awake nothing is sent; Activate handles it when the object wakes.
void Scene::OnComponentEnabledChanged(Component& c) {
    GameObject& o = c.Owner();
    if (Building() || o._prototype || !o._activeInHierarchy || !c._awoken) return;
    if (c._enabled && !c._enabledState) {
        c._enabledState = true;
        c.OnEnable();
        if (!c._started) _pendingStarts.emplace_back(&c);
    } else if (!c._enabled && c._enabledState) {
        c._enabledState = false;
        c.OnDisable();
    }
}

// Only updates flags and records the objects that changed, parents before children; the caller
// makes the lifecycle calls once the whole subtree is consistent.
void Scene::RefreshActive(Transform& t, bool parentActive) {
    GameObject& o = t.Owner();
    bool now = parentActive && o._activeSelf && !o._prototype;
    if (now != o._activeInHierarchy) {
        o._activeInHierarchy = now;
        _changed.push_back(&o);
    }
    for (Transform* child : t.Children()) RefreshActive(*child, now);
}

void Scene::OnActiveChanged(GameObject& root) {
    if (root._prototype) return;
    Transform* parent = root.GetTransform().Parent();
    bool parentActive = parent ? parent->Owner()._activeInHierarchy : true;
    // _changed is shared like a stack: a nested call appends behind the outer call's entries and
    // trims back to its own start.
    std::size_t first = _changed.size();
    RefreshActive(root.GetTransform(), parentActive);
    if (Building()) {
        _changed.resize(first);
        return;
    }
    // Lifecycle calls may change the hierarchy again; work from the recorded list.
    for (std::size_t i = first; i < _changed.size(); ++i) {
        GameObject* o = _changed[i];
        // Reads the state as it is now, since an earlier callback in this loop may have flipped it
        // again.
        if (o->_activeInHierarchy)
            Activate(*o);
        else
            Deactivate(*o);
    }
    _changed.resize(first);
}

void Scene::ActivateBuilt(GameObject& root) {
    Transform* parent = root.GetTransform().Parent();
    std::size_t first = _changed.size();
    RefreshActive(root.GetTransform(), parent ? parent->Owner()._activeInHierarchy : true);
    // The recorded changes are dropped because an object whose flag was already right would be
    // missing from them, yet it still needs its Awake.
    _changed.resize(first);
    // Every active object of the new hierarchy wakes, parents before children.
    std::vector<Transform*> order{&root.GetTransform()};
    for (std::size_t i = 0; i < order.size(); ++i)
        for (Transform* c : order[i]->Children()) order.push_back(c);
    for (Transform* t : order)
        if (t->Owner()._activeInHierarchy) Activate(t->Owner());
}

void Scene::Activate(GameObject& o) {
    // Walks by index because a callback may add components and reallocate the vector.
    for (std::size_t i = 0; i < o._components.size(); ++i) {
        Component& c = *o._components[i];
        if (!o._activeInHierarchy) return;
        if (c._destroying) continue;
        if (!c._awoken) {
            c._awoken = true;
            c.Awake();
        }
        if (c._enabled && !c._enabledState && o._activeInHierarchy) {
            c._enabledState = true;
            c.OnEnable();
            if (!c._started) _pendingStarts.emplace_back(&c);
        }
    }
}

void Scene::Deactivate(GameObject& o) {
    for (std::size_t i = 0; i < o._components.size(); ++i) {
        Component& c = *o._components[i];
        if (c._enabledState) {
            c._enabledState = false;
            c.OnDisable();
        }
        // Called for disabled components too, not just for those that got OnDisable.
        if (OnComponentDeactivated) OnComponentDeactivated(c);
    }
}

void Scene::Destroy(GameObject* object, float delaySeconds) {
    if (!object) return;
    FULCRUM_REFUSE_IF(object->_prototype, "Refusing to destroy template \"" + object->Name() + "\"");
    if (delaySeconds > 0) {
        // Held weakly, so an object destroyed earlier by other means simply drops out of the list.
        _delayed.push_back({Ref<GameObject>(object), _now + delaySeconds});
        return;
    }
    MarkDestroying(*object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->_destroying) return;
    // The flag also keeps a second call from queueing the same pointer twice.
    component->_destroying = true;
    _pendingComponentDestroys.push_back(component);
    _hasDestroyed = true;
}

void Scene::MarkDestroying(GameObject& object) {
    if (object._destroying) return;
    object._destroying = true;
    _hasDestroyed = true;
    for (Transform* c : object.GetTransform().Children()) MarkDestroying(c->Owner());
}

void Scene::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Marks the root because a scene load looks at the flag on roots only.
    object->GetTransform().Root()->Owner()._survivesLoad = true;
}

void Scene::ProcessDelayedDestroys() {
    if (_delayed.empty()) return;
    // The small tolerance absorbs rounding in the summed time. Both passes use the same test, so
    // an entry that fired is also removed.
    for (auto& d : _delayed)
        if (d.at <= _now + 1e-9)
            if (GameObject* o = d.object.Get()) MarkDestroying(*o);
    std::erase_if(_delayed, [this](const Delayed& d) { return d.at <= _now + 1e-9 || !d.object; });
}

// Makes the teardown calls, parent before children, but frees no objects; _teardownDone tells
// FlushDestroyed which ones may go.
void Scene::DestroyNow(GameObject& object) {
    object._teardownDone = true;
    for (auto& c : object._components) {
        if (c->_enabledState) {
            c->_enabledState = false;
            c->OnDisable();
        }
        if (OnComponentDeactivated) OnComponentDeactivated(*c);
        if (c->_awoken) c->OnDestroy();
    }
    // Children first out of the list walk: copy, since destroying detaches.
    std::vector<Transform*> children = object.GetTransform().Children();
    for (Transform* child : children) {
        // A child attached after its parent was marked may not carry the mark yet.
        child->Owner()._destroying = true;
        DestroyNow(child->Owner());
    }
}

void Scene::FlushDestroyed() {
    // Callbacks may destroy more, which takes another round. The limit stops an endless chain;
    // what remains stays flagged for the next flush.
    for (int round = 0; _hasDestroyed && round < 16; ++round) {
        _hasDestroyed = false;
        if (!_pendingComponentDestroys.empty()) {
            // Taken out first, so components destroyed by the callbacks below queue up in a fresh
            // list.
            auto pending = std::move(_pendingComponentDestroys);
            _pendingComponentDestroys.clear();
            for (Component* c : pending) {
                GameObject& o = c->Owner();
                if (o._destroying) continue;  // goes with its object
                if (c->_enabledState) {
                    c->_enabledState = false;
                    c->OnDisable();
                }
                if (OnComponentDeactivated) OnComponentDeactivated(*c);
                if (c->_awoken) c->OnDestroy();
                std::erase_if(o._components, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            }
        }
        // Topmost destroyed objects: their parent is not being destroyed.
        std::vector<GameObject*> roots;
        for (auto& o : _objects) {
            if (!o->_destroying) continue;
            Transform* p = o->GetTransform().Parent();
            if (!p || !p->Owner()._destroying) roots.push_back(o.get());
        }
        for (GameObject* o : roots) DestroyNow(*o);
        for (GameObject* o : roots) o->GetTransform().DetachFromParent();
        // Children of destroyed objects still point at each other; drop them all together.
        // Objects whose destruction a teardown callback asked for wait for the next round, so
        // they get their own calls and leave their parent first.
        std::erase_if(_objects, [](const std::unique_ptr<GameObject>& o) { return o->_teardownDone; });
        for (auto& o : _objects)
            if (o->_destroying) _hasDestroyed = true;
    }
}

// The last request before ProcessSceneLoad wins.
void Scene::LoadScene(const std::string& name) { _pendingLoad = name; }

void Scene::RegisterScene(const std::string& name, std::function<void(Scene&)> builder) {
    _builders[name] = std::move(builder);
}

void Scene::LoadSceneNow(const std::string& name) {
    auto it = _builders.find(name);
    FULCRUM_FAIL_IF(it == _builders.end(), "No scene named \"" + name + "\"");
    // An unknown name has failed by now, with the current scene intact. Old objects are flushed
    // before the builder runs, so it does not find them.
    for (auto& o : _objects)
        if (!o->GetTransform().Parent() && !o->_survivesLoad) MarkDestroying(*o);
    FlushDestroyed();
    _activeScene = name;
    it->second(*this);
    SceneLoaded.Raise(name);
}

void Scene::ProcessSceneLoad() {
    if (_pendingLoad.empty()) return;
    // Cleared before loading, so a load requested by the builder or a listener waits for the next
    // call.
    std::string name = std::move(_pendingLoad);
    _pendingLoad.clear();
    LoadSceneNow(name);
}

// Returns the first match in list order; inactive objects and prototypes are not found.
GameObject* Scene::Find(const std::string& name) const {
    for (const auto& o : _objects)
        if (o->ActiveInHierarchy() && !o->_destroying && o->Name() == name) return o.get();
    return nullptr;
}

template <class F>
void Scene::ForEachComponent(unsigned need, F&& f) {
    // The counts are fixed up front, so additions during the pass wait for the next one; the
    // second bound covers a list that shrinks meanwhile.
    const std::size_t count = _objects.size();
    for (std::size_t i = 0; i < count && i < _objects.size(); ++i) {
        GameObject* o = _objects[i].get();
        if (!o->_activeInHierarchy) continue;
        const std::size_t n = o->_components.size();
        for (std::size_t k = 0; k < n && k < o->_components.size(); ++k) {
            Component* c = o->_components[k].get();
            if (!(c->_needs & need) || !c->_enabledState || c->_destroying || !c->_started) continue;
            f(*c);
            if (!o->_activeInHierarchy) break;
        }
    }
}

// Components without their Start are skipped, so none gets FixedUpdate before RunUpdate has
// started it.
void Scene::RunFixedUpdate() {
    ForEachComponent(Component::NeedsFixedUpdate, [](Component& c) { c.FixedUpdate(); });
}

void Scene::RunUpdate() {
    // Starts first: every component that became enabled since the last frame starts once.
    while (!_pendingStarts.empty()) {
        // A Start that enables more components fills the other list, and the loop starts those in
        // the same frame.
        _startScratch.swap(_pendingStarts);
        for (auto& ref : _startScratch) {
            Component* c = ref.Get();
            // A component enabled, disabled and enabled again is queued twice; _started lets only
            // the first entry through.
            if (!c || c->_started || !c->_enabledState || c->_destroying) continue;
            c->_started = true;
            c->Start();
        }
        _startScratch.clear();
    }
    ForEachComponent(Component::NeedsUpdate, [](Component& c) { c.Update(); });
}

void Scene::RunLateUpdate() {
    ForEachComponent(Component::NeedsLateUpdate, [](Component& c) { c.LateUpdate(); });
}

}  // namespace Platform
