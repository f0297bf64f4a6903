#include "app/web/WebRender.h"

#include "app/web/WebCanvas.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace App::Web {

bool WebRender::Initialize(const WebCanvas& canvas) {
    if (_ready) return true;
    if (!canvas.HasContext()) return false;
    if (!_scene.Initialize(FontAtlasPath)) {
        Platform::Log::Error("web: the renderer cannot start on this browser's WebGL; the game runs undrawn");
        return false;
    }
    _ready = true;
    return true;
}

void WebRender::Draw(Platform::Engine& engine, const WebCanvas& canvas) {
    if (!_ready) return;
    _scene.Draw(engine, canvas.Width(), canvas.Height());
}

}  // namespace App::Web
