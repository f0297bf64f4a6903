/*
 * Turns each click of the Button on its own object into a stacked, animated open, holding the
 * click subscription only from OnEnable to OnDisable.
 */
#include "windows/OpenWindowButton.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "windows/Window.h"
#include "windows/WindowManager.h"

namespace Windows {

void OpenWindowButton::OpenWindow() {
    if (!_window) {
        Platform::Log::Error("Button \"" + Owner().Name() + "\" has no window template to open");
        return;
    }
    WindowManager::Instance()->Open(_window.Get(), false, true, nullptr);
}

void OpenWindowButton::OnEnable() {
    auto* button = Owner().GetComponent<Platform::Button>();
    // Without a Button nothing is connected, but OpenWindow can still be called directly.
    if (!button) return;
    _click = button->OnClick.Connect([this] {
        OpenWindow();
    });
}

void OpenWindowButton::OnDisable() {
    _click.Reset();
}

}  // namespace Windows
