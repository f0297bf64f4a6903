/*
 * Ties an object's button to the window manager: enabling connects the click, disabling drops the
 * connection, and a click opens the authored template.
 */
#include "windows/OpenWindowButton.h"

#include "platform/Fail.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "windows/Window.h"
#include "windows/WindowManager.h"

namespace Windows {

void OpenWindowButton::OpenWindow() {
    FULCRUM_FAIL_IF(!_window, "Button \"" + Owner().Name() + "\" has no window template to open");
    // Default options mean unforced and animated, so the window queues if the stack is occupied.
    WindowManager::Instance()->Open(_window.Get(), {});
}

void OpenWindowButton::OnEnable() {
    auto* button = Owner().GetComponent<Platform::Button>();
    if (!button) return;
    _click = button->OnClick.Connect([this] {
        OpenWindow();
    });
}

void OpenWindowButton::OnDisable() {
    _click.Reset();
}

}  // namespace Windows
