#pragma once
#include "platform/Ref.h"
#include "windows/Window.h"

namespace Platform {
class Text;
}

namespace UI {

// Shown when a level is lost: the level number, a failure line and a restart.
class DebriefingWindow : public Windows::Window {
public:
    Platform::Ref<Platform::Text> _level;  // authored labels
    Platform::Ref<Platform::Text> _state;

    static constexpr const char* FailedText = "failed :(";

    // "Level " and the one-based number, and the failure line: fixed English texts.
    void Init(int levelID);
    // The window's restart button: restarts the level and closes the window, once.
    void RestartLevel();
};

}  // namespace UI
