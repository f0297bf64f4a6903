#pragma once
#include <string>

#include "platform/Engine.h"
#include "platform/Ref.h"
#include "platform/ServiceSlot.h"

std::string QualifiedTypeName(const char* mangled);

// The lazily created scene singleton over its own derived type T. The first Instance access
// (or the first after its object was destroyed) makes a new object named after T, attaches T
// and runs Init. A T placed by hand is not found by Instance.
template <class T>
class SingletonComponent : public Platform::Component {
public:
    static T* Instance() {
        if (!_instance) {
            auto& scene = Platform::Engine::Current().GetScene();
            Platform::GameObject* object = scene.CreateObject(QualifiedTypeName(typeid(T).name()));
            T* created = object->AddComponent<T>();
            _instance.Reset(created);
            created->Init();
        }
        return _instance.Get();
    }
    // True when an instance exists, without creating one.
    static bool HasInstance() { return static_cast<bool>(_instance); }

    virtual void Init() {}

protected:
    // Marks this singleton's object to survive scene loads (for the Init of those that do).
    void SurviveSceneLoads() { Owner().GetScene().DontDestroyOnLoad(&Owner()); }

private:
    static inline Platform::ServiceSlot<T> _instance;
};
