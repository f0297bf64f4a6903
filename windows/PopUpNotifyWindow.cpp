#include "windows/PopUpNotifyWindow.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"

namespace Windows {

void PopUpNotifyWindow::Init(const std::string& notifyTxt) {
    _notifyTxt = notifyTxt;
    Repaint();
}

void PopUpNotifyWindow::Repaint() {
    if (Platform::Text* label = _notifyTmp.Get())
        label->text = _notifyTxt;
    else
        Platform::Log::Warning("Pop-up \"" + Owner().Name() + "\" has no label for its message");
    Platform::StartRoutine(*this, CloseWindow());
}

void PopUpNotifyWindow::Back() {
    if (!IsClosing()) Close();
}

Platform::Routine PopUpNotifyWindow::CloseWindow() {
    co_await Platform::WaitSeconds{ShowSeconds};
    // Destroying the window ends this routine, so an earlier close never meets a second one.
    if (!IsClosing()) Close();
}

}  // namespace Windows
