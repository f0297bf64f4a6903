#pragma once
#include <cstddef>

namespace Platform {

class Component;

// The current engine's table of scene singletons, reached without its header: a singleton's
// header includes this one only, not the engine (and so not the scene, routines or input).
namespace ServiceSlots {
std::size_t NextIndex();
// Null when no engine exists, or its slot is empty or its target destroyed.
Component* Get(std::size_t index);
// Does nothing when no engine exists.
void Reset(std::size_t index, Component* target);
}  // namespace ServiceSlots

// The current engine's singleton of kind T, used where a class keeps `_instance`:
//   static inline Platform::ServiceSlot<AudioMixer> _instance;
// It reads like a weak reference: null when no T was registered with this engine, or when
// that T was destroyed.
template <class T>
class ServiceSlot {
public:
    T* Get() const { return static_cast<T*>(ServiceSlots::Get(Index())); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset(T* target = nullptr) { ServiceSlots::Reset(Index(), target); }

private:
    static std::size_t Index() {
        static const std::size_t index = ServiceSlots::NextIndex();
        return index;
    }
};

}  // namespace Platform
