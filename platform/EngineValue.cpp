#include "platform/EngineValue.h"

#include "platform/Engine.h"
#include "platform/ServiceRegistry.h"

namespace Platform::EngineValues {

std::size_t NextIndex() { return ServiceRegistry::NextValueIndex(); }

void* Get(std::size_t index, std::shared_ptr<void> (*make)(const void* initial), const void* initial) {
    if (!Engine::Exists()) return nullptr;
    std::shared_ptr<void>& value = Engine::Current().Services().Value(index);
    if (!value) value = make(initial);
    return value.get();
}

}  // namespace Platform::EngineValues
