#pragma once
#include "platform/render/SceneRenderer.h"

namespace Platform {
class Engine;
}

namespace App::Web {

class WebCanvas;

// Draws the engine's scene on the page's canvas with the desktop's renderer (GLES2 is WebGL 1
// here), once per frame after the engine's frame, at the drawing buffer's size. The font
// atlas travels in the data package, baked by a desktop build of the font baker.
class WebRender {
public:
    static constexpr const char* FontAtlasPath = "/assets/fonts.atlas";

    // Builds the renderer's programs, meshes and font on the canvas's context, which must be
    // current. False, with error lines, without a context or when a program is refused: the
    // game then runs undrawn rather than not at all.
    bool Initialize(const WebCanvas& canvas);
    bool IsReady() const { return _ready; }

    void Draw(Platform::Engine& engine, const WebCanvas& canvas);
    const Platform::Render::SceneFrameStats& LastFrame() const { return _scene.LastFrame(); }

private:
    Platform::Render::SceneRenderer _scene;
    bool _ready = false;
};

}  // namespace App::Web
