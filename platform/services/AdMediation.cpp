/*
 * Keeps the process's one ad provider and creates the simulated one when Agent finds none. Agent,
 * Peek and Install share the pointer held by Installed, and only Agent creates a provider.
 */
#include "platform/services/AdMediation.h"

#include "platform/services/AdMediationSimulated.h"

namespace Platform {
namespace {
// A function-local static is built on the first call, so static initialisers elsewhere can use it
// too.
std::unique_ptr<AdMediation>& Installed() {
    static std::unique_ptr<AdMediation> provider;
    return provider;
}
}  // namespace

AdMediation& AdMediation::Agent() {
    auto& provider = Installed();
    if (!provider) provider = std::make_unique<AdMediationSimulated>();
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
