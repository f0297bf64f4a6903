#pragma once
#include <emscripten/html5.h>

#include <memory>
#include <vector>

#include "platform/render/SceneRenderer.h"

namespace Platform {
class Engine;
}

namespace App::Web {

class WebCanvas;

// Draws the engine's scene on the page's canvas with the desktop's renderer (GLES2 is WebGL 1
// here), once per frame after the engine's frame, at the drawing buffer's size. The font
// atlas travels in the data package, baked by a desktop build of the font baker.
//
// Browsers take a WebGL context away when the GPU resets or a phone reclaims it for another
// tab; everything the renderer made on it is gone then. The game plays on undrawn until the
// browser gives the context back, and the renderer is built anew on it.
class WebRender {
public:
    static constexpr const char* FontAtlasPath = "/assets/fonts.atlas";

    WebRender() = default;
    WebRender(const WebRender&) = delete;
    WebRender& operator=(const WebRender&) = delete;

    // Builds the renderer's programs, meshes and font on the canvas's context, which must be
    // current. False, with error lines, without a context or when a program is refused: the
    // game then runs undrawn rather than not at all.
    bool Initialize(const WebCanvas& canvas);
    // The same in two steps: Start hands the programs and the font to the browser, which
    // compiles them in its GPU process while the page goes on with other work; Finish then
    // asks how they went and makes the renderer ready (it waits where they are not done).
    bool Start(const WebCanvas& canvas);
    bool Finish();
    bool IsReady() const { return _scene != nullptr && !_lost; }

    void Draw(Platform::Engine& engine, const WebCanvas& canvas);
    // What the last frame drew; none while there is no renderer.
    const Platform::Render::FrameStats* LastFrame() const {
        return IsReady() ? &_scene->LastFrame().renderer : nullptr;
    }

    // Merges the glyphs of a supplement atlas (fetched after start) into the font, now and
    // after every rebuild for a context that came back.
    void AddFontSupplement(Platform::Render::FontAtlas supplement);

private:
    static EM_BOOL OnContextLost(int type, const void* reserved, void* self);
    static EM_BOOL OnContextRestored(int type, const void* reserved, void* self);
    bool Build();
    bool StartBuild();
    bool FinishBuild();

    std::unique_ptr<Platform::Render::SceneRenderer> _scene;
    std::unique_ptr<Platform::Render::SceneRenderer> _building;  // between Start and Finish
    std::vector<Platform::Render::FontAtlas> _supplements;
    bool _listening = false, _lost = false;
};

}  // namespace App::Web
