#pragma once
#include <string>

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "windows/Window.h"

namespace Platform {
class Text;
}

namespace Windows {

// A window with one line of text that closes itself two seconds after it was given its text
// (for example: no rewarded video right now).
class PopUpNotifyWindow : public Window {
public:
    static constexpr float ShowSeconds = 2.0f;

    Platform::Ref<Platform::Text> _notifyTmp;  // the label, authored
    std::string _notifyTxt;

    // Shows the (already localised) message and starts a two-second count to closing. Every
    // call starts a count of its own; the first to end closes the window.
    void Init(const std::string& notifyTxt);
    void Repaint();
    // For a button on the pop-up: close at once.
    void Back();

private:
    Platform::Routine CloseWindow();
};

}  // namespace Windows
