#include "screens/DebriefingWindow.h"

#include <string>

#include "gameplay/GameController.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"

namespace UI {

void DebriefingWindow::Init(int levelID) {
    if (_level) _level->text = "Level " + std::to_string(levelID);
    // Both lines are fixed English in every language, as the window has always shown them.
    if (_state) _state->text = FailedText;
}

void DebriefingWindow::RestartLevel() {
    // A second tap before the window is gone must not restart the level again.
    if (IsClosing()) return;
    if (auto* game = Controllers::GameController::Instance())
        game->RestartLevel();
    else
        Platform::Log::Warning("No game controller to restart the level");
    Close();
}

}  // namespace UI
