#include "platform/services/AdMediation.h"

#include "platform/EngineValue.h"
#include "platform/services/AdMediationSimulated.h"

namespace Platform {
namespace {
// The current engine's provider: the one installed before the engine was made, else its own
// simulated one, which goes with it.
std::shared_ptr<AdMediation>& Installed() {
    static EngineValue<std::shared_ptr<AdMediation>> provider{{}, EngineStart::FromOutside};
    return provider.Get();
}
}  // namespace

AdMediation& AdMediation::Agent() {
    auto& provider = Installed();
    if (!provider) provider = std::make_shared<AdMediationSimulated>();
    return *provider;
}

AdMediation* AdMediation::Peek() { return Installed().get(); }

// The old provider is destroyed here, which ends references obtained earlier from Agent.
void AdMediation::Install(std::unique_ptr<AdMediation> provider) { Installed() = std::move(provider); }

const char* AdBannerSizeName(AdBannerSize size) {
    switch (size) {
        case AdBannerSize::Banner: return "BANNER";
        case AdBannerSize::Large: return "LARGE";
        case AdBannerSize::Rectangle: return "RECTANGLE";
        case AdBannerSize::Smart: return "SMART";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

const char* AdBannerPositionName(AdBannerPosition position) {
    return position == AdBannerPosition::Top ? "TOP" : "BOTTOM";
}

}  // namespace Platform
