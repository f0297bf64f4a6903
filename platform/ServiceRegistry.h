#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace Platform {

// The scene singletons of one engine. Each kind of singleton has a fixed slot, numbered the
// first time the kind is used; the engine owns the table, so a new engine (a test's, say)
// starts with none of the last one's singletons and nothing is reset by hand.
class ServiceRegistry {
public:
    Ref<Component>& Slot(std::size_t index) {
        if (index >= _slots.size()) _slots.resize(index + 1);
        return _slots[index];
    }
    // The engine's own copy of a process-wide value's name (EngineValue), empty until first used.
    std::shared_ptr<void>& Value(std::size_t index) {
        if (index >= _values.size()) _values.resize(index + 1);
        return _values[index];
    }
    void Clear() {
        _slots.clear();
        _values.clear();
    }
    // The numbering of the kinds is the process's (a kind has one slot number in every engine).
    static std::size_t NextIndex() {
        static std::size_t next = 0;
        return next++;
    }
    static std::size_t NextValueIndex() {
        static std::size_t next = 0;
        return next++;
    }

private:
    std::vector<Ref<Component>> _slots;
    std::vector<std::shared_ptr<void>> _values;
};

}  // namespace Platform
