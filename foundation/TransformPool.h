#pragma once
#include "foundation/GenericPool.h"
#include "platform/GameObject.h"

namespace Pools {

// A pool of scene pieces: idle pieces are children of the pool's object; popped pieces
// are active and at the scene root (or under a given parent). Re-parenting keeps world placement.
template <class T, class TA>
class TransformPool : public GenericPool<T, TA> {
public:
    void InitObj(T* obj) override { obj->GetTransform().SetParent(&this->GetTransform()); }

    T* Pop(T* origin) override {
        T* obj = this->PopInternal(origin);
        if (!obj) return nullptr;
        obj->GetTransform().SetParent(nullptr);
        obj->Owner().SetActive(true);
        return obj;
    }

    T* Pop(T* origin, Platform::Transform* parent) {
        T* obj = this->PopInternal(origin);
        if (!obj) return nullptr;
        obj->GetTransform().SetParent(parent);
        obj->Owner().SetActive(true);
        return obj;
    }

    void Push(T* obj) override {
        if (this->PushInternal(obj)) obj->GetTransform().SetParent(&this->GetTransform());
    }

protected:
    unsigned UpdateNeeds() const override { return 0; }
};

}  // namespace Pools
