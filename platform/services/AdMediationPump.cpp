/*
 * Passes the current frame number to the provider, and does nothing once the pointer is cleared.
 */
#include "platform/services/AdMediationPump.h"

#include "platform/Engine.h"
#include "platform/services/AdMediationSimulated.h"

namespace Platform {

void AdMediationPump::Update() {
    if (_provider) _provider->DeliverDue(Engine::Current().Time().frameCount);
}

}  // namespace Platform
