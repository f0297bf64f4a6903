#pragma once
#include "platform/Component.h"

namespace Platform {

class AdMediationSimulated;

// Gives the simulated ad provider its frame: the provider's deferred notifications are raised
// from here, during the frame after they were posted. Lives on an object of its own that
// survives scene loads.
class AdMediationPump : public Component {
public:
    AdMediationSimulated* _provider = nullptr;  // outlives the pump (its destructor removes it)

protected:
    void Update() override;
    unsigned UpdateNeeds() const override { return NeedsUpdate; }
};

}  // namespace Platform
