#pragma once
#include <memory>

namespace Platform {

// Shared "still alive" flag of a scene object or component. The owner clears it when it is
// destroyed; every weak reference reads the object as absent from then on.
class Lifetime {
public:
    Lifetime() : _alive(std::make_shared<bool>(true)) {}
    ~Lifetime() { *_alive = false; }
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    const std::shared_ptr<bool>& Token() const { return _alive; }

private:
    std::shared_ptr<bool> _alive;
};

// A weak reference to a scene object or component: reads as null once the target is destroyed.
// Copying it allocates nothing.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U>
    Ref(const Ref<U>& other) : _target(other.Raw()), _alive(other.Token()) {}

    T* Get() const { return _alive && *_alive ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

    void Reset(T* target = nullptr) {
        _target = target;
        _alive = target ? target->LifetimeToken() : nullptr;
    }
    // For conversions between reference types only.
    T* Raw() const { return _target; }
    const std::shared_ptr<bool>& Token() const { return _alive; }

private:
    T* _target = nullptr;
    std::shared_ptr<bool> _alive;
};

}  // namespace Platform
