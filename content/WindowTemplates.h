#pragma once
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/Template.h"

namespace Platform {
class GameObject;
}
namespace Windows {
class Window;
}

namespace Content {

// The window templates: factories of each window's object tree and their prototypes, made in
// the current engine's scene on first use and kept across scene loads, so a HUD built after a
// reload points at the same templates.
class WindowTemplates {
public:
    static constexpr const char* Debriefing = "DebriefingWindow";
    static constexpr const char* PopUp = "PopUpNotifyWindow";
    static constexpr const char* Settings = "SettingsWindow";
    static constexpr const char* About = "AboutWindow";
    static constexpr const char* Shop = "ShopWindow";

    static WindowTemplates& Get();
    // The window on the named template's prototype; null (logged) for an unknown name.
    Windows::Window* Window(const std::string& name);

private:
    struct Key {
        explicit Key() = default;
    };

public:
    // Made by Get only (its key is private): one per engine.
    explicit WindowTemplates(Key);

private:
    std::vector<Platform::Template> _templates;  // never grows after construction: objects point into it
    std::vector<Platform::Ref<Platform::GameObject>> _prototypes;
};

// The factories, one per file group.
Platform::Template DebriefingWindowTemplate();
Platform::Template PopUpNotifyWindowTemplate();
Platform::Template SettingsWindowTemplate();
Platform::Template AboutWindowTemplate();
Platform::Template ShopWindowTemplate();

}  // namespace Content
