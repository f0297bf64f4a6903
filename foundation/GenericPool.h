#pragma once
#include <deque>
#include <unordered_map>

#include "foundation/SingletonComponent.h"
#include "platform/Log.h"

namespace Pools {

// One first-in-first-out queue of idle objects per template. T is the pooled component
// type (an IPoolObject), TA the concrete pool class (the singleton's type).
template <class T, class TA>
class GenericPool : public SingletonComponent<TA> {
public:
    void CheckEntries(T* origin) {
        if (!_entries.count(origin)) _entries[origin];
    }

    // Tops the idle queue of `origin` up to a target (its PreloadCount when targetCount <= 0).
    void Preload(T* origin, int targetCount) {
        if (!origin) {
            Platform::Log::Warning("Empty Pool Object On Preload");
            return;
        }
        CheckEntries(origin);
        if (targetCount <= 0) targetCount = origin->PreloadCount();
        auto& queue = _entries[origin];
        const int n = targetCount - static_cast<int>(queue.size());
        for (int i = 0; i < n; ++i) {
            T* made = static_cast<T*>(origin->LoadObject(origin));
            if (!made) return;
            ++_clones;
            queue.push_back(made);
            InitObj(made);
        }
    }

    virtual void InitObj(T* /*obj*/) {}
    virtual T* Pop(T* origin) { return PopInternal(origin); }
    virtual void Push(T* obj) { PushInternal(obj); }

    int IdleCount(T* origin) const {
        auto it = _entries.find(origin);
        return it == _entries.end() ? 0 : static_cast<int>(it->second.size());
    }
    int ClonesMade() const { return _clones; }

protected:
    T* PopInternal(T* origin) {
        if (!origin) {
            Platform::Log::Error("Pool asked for an object of an absent template");
            return nullptr;
        }
        CheckEntries(origin);
        auto& queue = _entries[origin];
        T* obj = nullptr;
        if (queue.empty()) {
            obj = static_cast<T*>(origin->LoadObject(origin));
            if (!obj) return nullptr;
            ++_clones;
        } else {
            obj = queue.front();
            queue.pop_front();
        }
        obj->OnPop();
        return obj;
    }

    // Refuses objects that no pool made, and objects that are already idle: handing one
    // object out twice would put one scene piece into two levels.
    T* PushInternal(T* obj) {
        if (!obj) return nullptr;
        T* origin = static_cast<T*>(obj->Origin());
        if (!origin) {
            Platform::Log::Error("Refused to pool an object that no pool made");
            return nullptr;
        }
        CheckEntries(origin);
        auto& queue = _entries[origin];
        for (T* idle : queue)
            if (idle == obj) {
                Platform::Log::Warning("Refused to pool an object that is already in the pool");
                return nullptr;
            }
        obj->OnPush();
        queue.push_back(obj);
        return obj;
    }

    std::unordered_map<T*, std::deque<T*>> _entries;
    int _clones = 0;
};

}  // namespace Pools
