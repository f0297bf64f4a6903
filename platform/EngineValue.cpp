#include "platform/EngineValue.h"

#include "platform/ServiceRegistry.h"

namespace Platform::EngineValues {
namespace {
// The current engine's table: set by the engine as it becomes current and cleared as it goes,
// so this needs no engine header (and a program that runs no engine links no engine).
ServiceRegistry* g_table = nullptr;
}  // namespace

std::size_t NextIndex() { return ServiceRegistry::NextValueIndex(); }

void SetTable(ServiceRegistry* table) { g_table = table; }

void* Get(std::size_t index, std::shared_ptr<void> (*make)(const void* initial), const void* initial) {
    if (!g_table) return nullptr;
    std::shared_ptr<void>& value = g_table->Value(index);
    if (!value) value = make(initial);
    return value.get();
}

}  // namespace Platform::EngineValues
