/*
 * Subscribes to the engine's pause and quit signals on creation, re-raises them as its own events,
 * and unsubscribes on destruction.
 */
#include "foundation/ApplicationUtils.h"

#include "platform/Engine.h"

void ApplicationUtils::Awake() {
    auto& engine = Platform::Engine::Current();
    _pause = engine.ApplicationPause.Connect([this](bool paused) { OnPauseEvent.Raise(paused); });
    _quit = engine.ApplicationQuit.Connect([this] { OnQuitEvent.Raise(); });
}

void ApplicationUtils::OnDestroy() {
    _pause.Reset();
    _quit.Reset();
}
