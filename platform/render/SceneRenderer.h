#pragma once
#include <string>
#include <vector>

#include "platform/render/InterfaceDrawer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneLook.h"
#include "platform/render/SceneWalk.h"
#include "platform/ui/UiDrawItem.h"

namespace Platform {
class Engine;
class CanvasSystem;
}

namespace Platform::Render {

// What the last frame held, and the CPU time it took to describe and to submit it.
struct SceneFrameStats {
    FrameStats renderer;
    int uiItems = 0;
    double collectSeconds = 0;  // scene walk and interface list, on the CPU
    double submitSeconds = 0;   // the renderer's batches and GL calls
};

// Draws one frame of the running engine: the sky, every active mesh renderer of the scene
// with the main camera's view, text meshes turned to the camera, the particles of every
// playing particle system (world or canvas space), then the interface canvases in their
// drawing order. It owns the GL renderer, so it lives between a context's creation and
// destruction, on that context's thread. Knows no game: it reads the platform's components.
class SceneRenderer {
public:
    SceneLook look;

    // Builds the renderer's programs and meshes and loads the font atlas. False (error lines)
    // when a program fails; a missing atlas is an error line and the frame draws without text.
    bool Initialize(const std::string& fontAtlasPath);
    // The same in two steps (Renderer::StartInitialize): the programs and the atlas handed to
    // the driver, then, when the host has done other work, the rest. Draw only after both.
    bool StartInitialize(const std::string& fontAtlasPath);
    bool FinishInitialize();

    // Interface images naming this sprite draw the texture; images whose sprite has no
    // texture draw their shape in their colour.
    void SetSprite(const std::string& name, TextureId texture) { _interface.SetSprite(name, texture); }

    // The frame, into the current framebuffer of this size (the engine's screen size should
    // match it, since the camera and the interface lay out for that size).
    void Draw(Engine& engine, int width, int height);

    Renderer& GetRenderer() { return _renderer; }
    const SceneFrameStats& LastFrame() const { return _stats; }

private:
    // The interface, with each screen-space particle system drawn at its own place in the
    // interface's order: over what comes before it, under a window opened after it.
    void DrawInterface(const CanvasSystem* ui);

    Renderer _renderer;
    SceneWalk _walk;
    InterfaceDrawer _interface;
    std::vector<UiDrawItem> _items, _run;
    std::vector<const ParticleSystem*> _systems, _one;
    SceneFrameStats _stats;
    bool _ready = false;
    bool _starting = false;
};

}  // namespace Platform::Render
