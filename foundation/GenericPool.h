#pragma once
#include <algorithm>
#include <deque>
#include <unordered_map>

#include "foundation/SingletonComponent.h"
#include "platform/Assert.h"
#include "platform/Fail.h"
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
        if (!origin) {  // the game's own line, word for word: no place is added to it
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
        FULCRUM_FAIL_IF(!origin, "Pool asked for an object of an absent template", nullptr);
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

    // An object that no pool made, or one that is already idle, is the caller's fault: debug
    // builds stop there. Release builds refuse it, since handing one object out twice would put
    // one scene piece into two levels.
    T* PushInternal(T* obj) {
        if (!obj) return nullptr;
        T* origin = static_cast<T*>(obj->Origin());
        FULCRUM_ASSERT(origin, "an object that no pool made was handed to a pool");
        if (!origin) return nullptr;
        CheckEntries(origin);
        auto& queue = _entries[origin];
        const bool idle = std::find(queue.begin(), queue.end(), obj) != queue.end();
        FULCRUM_ASSERT(!idle, "an object already in its pool was handed to it again");
        if (idle) return nullptr;
        obj->OnPush();
        queue.push_back(obj);
        return obj;
    }

    std::unordered_map<T*, std::deque<T*>> _entries;
    int _clones = 0;
};

}  // namespace Pools
