#pragma once
#include <string>
#include <typeinfo>

#include "platform/Assert.h"
#include "platform/GameObject.h"
#include "platform/ServiceSlot.h"

std::string QualifiedTypeName(const char* mangled);
// A new object in the current engine's scene, named after a singleton's type.
Platform::GameObject* NewSingletonObject(const char* mangledTypeName);
void KeepThroughSceneLoads(Platform::GameObject& object);

// The lazily created scene singleton over its own derived type T. The first Instance access
// (or the first after its object was destroyed) makes a new object named after T, attaches T
// and runs Init. A T placed by hand is not found by Instance. While an engine runs, Instance
// is never null, so `T::Instance()->` needs no check; reaching it with no engine is a
// programmer error (an assert).
template <class T>
class SingletonComponent : public Platform::Component {
public:
    static T* Instance() {
        if (!_instance) {
            T* created = NewSingletonObject(typeid(T).name())->AddComponent<T>();
            _instance.Reset(created);
            FULCRUM_ASSERT(_instance, "a singleton made on first use has no engine to keep it");
            created->Init();
        }
        return _instance.Get();
    }
    // True when an instance exists, without creating one.
    static bool HasInstance() { return static_cast<bool>(_instance); }

    virtual void Init() {}

protected:
    // Marks this singleton's object to survive scene loads (for the Init of those that do).
    void SurviveSceneLoads() { KeepThroughSceneLoads(Owner()); }

private:
    static inline Platform::ServiceSlot<T> _instance;
};
