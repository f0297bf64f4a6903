/*
 * Holds the window templates and turns each into a prototype the first time its window is asked
 * for. Templates and prototypes are parallel lists, matched by index.
 */
#include "content/WindowTemplates.h"

#include <memory>

#include "platform/Engine.h"
#include "platform/EngineValue.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "windows/Window.h"

namespace Content {

WindowTemplates& WindowTemplates::Get() {
    // The current engine's own (its prototypes live in its scene); without an engine, the tools'.
    static Platform::EngineValue<std::unique_ptr<WindowTemplates>> templates;
    auto& made = templates.Get();
    if (!made) made = std::make_unique<WindowTemplates>(Key{});
    return *made;
}

WindowTemplates::WindowTemplates(Key) {
    _templates = {DebriefingWindowTemplate(), PopUpNotifyWindowTemplate(), SettingsWindowTemplate(),
                  AboutWindowTemplate(), ShopWindowTemplate()};
    // One empty reference per template, so Window can use the same index in both lists.
    _prototypes.resize(_templates.size());
}

Windows::Window* WindowTemplates::Window(const std::string& name) {
    for (std::size_t i = 0; i < _templates.size(); ++i) {
        if (_templates[i].name != name) continue;
        // Made on demand, and again if the reference has become empty.
        if (!_prototypes[i])
            _prototypes[i].Reset(Platform::Engine::Current().GetScene().CreatePrototype(_templates[i]));
        Platform::GameObject* prototype = _prototypes[i].Get();
        // A prototype without a Window component also gives null, but without the log entry an
        // unknown name gets.
        return prototype ? prototype->GetComponent<Windows::Window>() : nullptr;
    }
    Platform::Log::Error("No window template named \"" + name + "\"");
    return nullptr;
}

}  // namespace Content
