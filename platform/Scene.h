#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Template.h"

namespace Platform {

// Owns every scene object and runs their components' lifecycle. Destruction is deferred to
// the end of the frame; a scene load (also deferred) destroys every object not marked to
// survive it and runs the named scene's builder.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Builds a copy of a template object (or of a prototype made by CreatePrototype). Under a
    // parent the copy keeps the template's local placement.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& tmpl, Transform* parent = nullptr);
    // Builds a template once as an inert prototype: never updated, never destroyed by scene
    // loads, readable for its authored values and usable as a pool key.
    GameObject* CreatePrototype(const Template& tmpl);

    void Destroy(GameObject* object, float delaySeconds = 0);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);

    // Runs at the end of the current frame.
    void LoadScene(const std::string& name);
    void RegisterScene(const std::string& name, std::function<void(Scene&)> builder);
    const std::string& ActiveSceneName() const { return _activeScene; }
    // Builds a scene right now (the host's first scene).
    void LoadSceneNow(const std::string& name);
    Event<const std::string&> SceneLoaded;

    GameObject* Find(const std::string& name) const;  // active objects only
    template <class T>
    T* FindObjectOfType() const;
    std::size_t ObjectCount() const { return _objects.size(); }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }

    // Frame phases, called by the engine.
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void SetNow(double now) { _now = now; }
    void ProcessDelayedDestroys();
    void FlushDestroyed();
    void ProcessSceneLoad();

    // Lifecycle plumbing used by GameObject and Component.
    void OnComponentAttached(Component& c);
    void OnActiveChanged(GameObject& root);
    void OnComponentEnabledChanged(Component& c);
    bool Building() const { return _building > 0; }

    // Called when an object's subtree stops being active (routines of it end).
    std::function<void(Component&)> OnComponentDeactivated;

private:
    void RefreshActive(Transform& t, bool parentActive);
    void Activate(GameObject& object);
    void ActivateBuilt(GameObject& root);
    void Deactivate(GameObject& object);
    void MarkDestroying(GameObject& object);
    void DestroyNow(GameObject& object);
    template <class F>
    void ForEachComponent(unsigned need, F&& f);

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<std::unique_ptr<GameObject>> _prototypes;
    std::vector<Component*> _pendingComponentDestroys;
    std::vector<Ref<Component>> _pendingStarts, _startScratch;
    std::vector<GameObject*> _changed;
    struct Delayed {
        Ref<GameObject> object;
        double at;
    };
    std::vector<Delayed> _delayed;
    std::map<std::string, std::function<void(Scene&)>> _builders;
    std::string _activeScene;
    std::string _pendingLoad;
    bool _hasDestroyed = false;
    double _now = 0;
    int _building = 0;
};

template <class T>
T* Scene::FindObjectOfType() const {
    for (const auto& o : _objects)
        if (o->ActiveInHierarchy() && !o->IsDestroying())
            if (T* c = o->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace Platform
