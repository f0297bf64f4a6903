#pragma once

namespace Platform {
class Engine;
}

namespace App::Web {

class WebCanvas;

// Draws the engine's scene on the canvas, once per frame after the engine's frame. The
// renderer (platform/render, GLES2 / WebGL 1) is called from here once it builds for the
// web; until then the canvas is cleared to the sky colour so a running page shows.
void Render(Platform::Engine& engine, const WebCanvas& canvas);

}  // namespace App::Web
