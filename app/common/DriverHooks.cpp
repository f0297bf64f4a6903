#include "app/common/DriverHooks.h"

#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/services/AdMediationSimulated.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasSystem.h"

namespace App::DriverHooks {

bool FindButton(const std::string& name, Platform::Vec2& centre) {
    if (!Platform::Engine::Exists()) return false;
    std::vector<Platform::UiButtonInfo> buttons;
    Platform::CanvasSystem::Current().CollectButtons(buttons);
    // Drawing order: the last of equally named buttons is the one on top, the one a person sees.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        if (it->button->Owner().Name() != name) continue;
        centre = it->screen.Center();
        return true;
    }
    return false;
}
bool AdsCommand(const std::string& what) {
    Platform::AdMediationSimulated* ads = Platform::AdMediationSimulated::Current();
    if (!ads) return false;
    if (what == "watch" || what == "close") {
        // Nothing on the screen is a fact about the game, not a bad command.
        const bool acted = what == "watch" ? ads->WatchToEnd() : ads->CloseVideo();
        if (!acted) Platform::Log::Warning("ads " + what + ": no rewarded video is showing");
        return true;
    }
    return ads->ApplyWord(what);
}

}  // namespace App::DriverHooks
