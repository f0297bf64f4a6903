#include "app/web/WebRender.h"

#include "app/web/WebCanvas.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace App::Web {

bool WebRender::Initialize(const WebCanvas& canvas) { return Start(canvas) && Finish(); }

bool WebRender::Start(const WebCanvas& canvas) {
    if (_scene || _building) return true;
    if (!canvas.HasContext()) return false;
    if (!_listening) {
        _listening = true;
        emscripten_set_webglcontextlost_callback(WebCanvas::Selector, this, EM_FALSE, OnContextLost);
        emscripten_set_webglcontextrestored_callback(WebCanvas::Selector, this, EM_FALSE, OnContextRestored);
    }
    return StartBuild();
}

bool WebRender::Finish() { return _scene || FinishBuild(); }

bool WebRender::Build() { return StartBuild() && FinishBuild(); }

bool WebRender::StartBuild() {
    _building = std::make_unique<Platform::Render::SceneRenderer>();
    if (_building->StartInitialize(FontAtlasPath)) return true;
    _building.reset();
    Platform::Log::Error("web: the renderer cannot start on this browser's WebGL; the game runs undrawn");
    return false;
}

bool WebRender::FinishBuild() {
    if (!_building) return false;
    std::unique_ptr<Platform::Render::SceneRenderer> scene = std::move(_building);
    if (!scene->FinishInitialize()) {
        Platform::Log::Error("web: the renderer cannot start on this browser's WebGL; the game runs undrawn");
        return false;
    }
    for (const auto& supplement : _supplements) scene->GetRenderer().AddFontSupplement(supplement);
    // A frame that changes nothing costs the phone no GPU work: the canvas keeps its picture.
    scene->GetRenderer().SetSkipUnchanged(true);
    scene->GetRenderer().SetPartialRedraw(true);  // the canvas preserves its drawing buffer
    _scene = std::move(scene);
    return true;
}

void WebRender::AddFontSupplement(Platform::Render::FontAtlas supplement) {
    _supplements.push_back(std::move(supplement));
    if (_scene && !_scene->GetRenderer().AddFontSupplement(_supplements.back()))
        Platform::Log::Error("web: a supplement of glyphs could not be added; their texts show stand-ins");
}

void WebRender::Draw(Platform::Engine& engine, const WebCanvas& canvas) {
    if (!IsReady()) return;
    _scene->Draw(engine, canvas.Width(), canvas.Height());
}

// The renderer's objects die with the context. It goes now, while the lost context takes GL
// calls silently (its deletes would be refused once a new context is there). Answering true
// keeps the default from happening, which is what asks the browser to give the context back.
EM_BOOL WebRender::OnContextLost(int, const void*, void* self) {
    Platform::Log::Warning("web: the browser took the WebGL context away; drawing waits for it to come back");
    auto* render = static_cast<WebRender*>(self);
    render->_lost = true;
    render->_scene.reset();
    render->_building.reset();
    return EM_TRUE;
}

EM_BOOL WebRender::OnContextRestored(int, const void*, void* self) {
    auto* render = static_cast<WebRender*>(self);
    render->_lost = false;
    if (render->Build()) Platform::Log::Info("web: the WebGL context is back; drawing again");
    return EM_TRUE;
}

}  // namespace App::Web
