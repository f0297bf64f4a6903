/*
 * Forwards singleton reads and writes to the registry of whichever engine is current at each call.
 */
#include "platform/ServiceSlot.h"

#include "platform/Engine.h"
#include "platform/ServiceRegistry.h"

namespace Platform::ServiceSlots {

std::size_t NextIndex() { return ServiceRegistry::NextIndex(); }

Component* Get(std::size_t index) {
    if (!Engine::Exists()) return nullptr;
    // Slot grows the table for an index beyond its end, so even this read may resize it.
    return Engine::Current().Services().Slot(index).Get();
}

void Reset(std::size_t index, Component* target) {
    if (!Engine::Exists()) return;
    Engine::Current().Services().Slot(index).Reset(target);
}

}  // namespace Platform::ServiceSlots
