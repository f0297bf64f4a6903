#pragma once
#include <cstddef>

#include "platform/Engine.h"
#include "platform/ServiceRegistry.h"

namespace Platform {

// The current engine's singleton of kind T, used where a class keeps `_instance`:
//   static inline Platform::ServiceSlot<AudioMixer> _instance;
// It reads like a weak reference: null when no T was registered with this engine, or when
// that T was destroyed.
template <class T>
class ServiceSlot {
public:
    T* Get() const;
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset(T* target = nullptr);

private:
    static std::size_t Index() {
        static const std::size_t index = ServiceRegistry::NextIndex();
        return index;
    }
};

template <class T>
T* ServiceSlot<T>::Get() const {
    if (!Engine::Exists()) return nullptr;
    return static_cast<T*>(Engine::Current().Services().Slot(Index()).Get());
}

template <class T>
void ServiceSlot<T>::Reset(T* target) {
    if (!Engine::Exists()) return;
    Engine::Current().Services().Slot(Index()).Reset(target);
}

}  // namespace Platform
