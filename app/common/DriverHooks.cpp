#include "app/common/DriverHooks.h"

#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

namespace App::DriverHooks {

bool FindButton(const std::string& name, Platform::Vec2& centre) {
    if (!Platform::Engine::Exists()) return false;
    std::vector<Platform::UiButtonInfo> buttons;
    Platform::UiSystem::Current().CollectButtons(buttons);
    // Drawing order: the last of equally named buttons is the one on top, the one a person sees.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        if (it->button->Owner().Name() != name) continue;
        centre = it->screen.Center();
        return true;
    }
    return false;
}
bool AdsCommand(const std::string&) { return false; }

}  // namespace App::DriverHooks
