#include "foundation/ApplicationUtils.h"

void ApplicationUtils::Awake() {
    auto& engine = Platform::Engine::Current();
    _pauseId = engine.ApplicationPause.Subscribe([this](bool paused) { OnPauseEvent.Raise(paused); });
    _quitId = engine.ApplicationQuit.Subscribe([this] { OnQuitEvent.Raise(); });
}

void ApplicationUtils::OnDestroy() {
    if (!Platform::Engine::Exists()) return;
    auto& engine = Platform::Engine::Current();
    engine.ApplicationPause.Unsubscribe(_pauseId);
    engine.ApplicationQuit.Unsubscribe(_quitId);
}
