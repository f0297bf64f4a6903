/*
 * Opens a small window with one message and runs its own engine and renderer until the window is
 * closed, the time is up or a screenshot is written. If the window or the renderer cannot be
 * started, it returns without telling the caller. The window comes first, since its size is given
 * to the engine before the message is built.
 */
#include "app/game/FolderInUse.h"

#include <chrono>

#include "app/game/GameSurface.h"
#include "content/InterfaceLook.h"
#include "platform/Engine.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/Canvas.h"

namespace App::Game {
namespace {
constexpr double ShownSeconds = 30;

void BuildMessage(Platform::Scene& scene, const std::string& message) {
    Platform::GameObject* canvasObject = scene.CreateObject("FolderInUseCanvas");
    auto* canvas = canvasObject->AddComponent<Platform::Canvas>();
    canvas->referenceResolution = {960, 480};
    Platform::GameObject* panel = Content::InterfaceLook::Fill(scene, &canvasObject->GetTransform(), "Panel");
    Content::InterfaceLook::Rounded(*panel, Content::InterfaceLook::Palette::Cream, 0, Content::InterfaceLook::Palette::Cream, 0);
    Platform::GameObject* text = Content::InterfaceLook::Fill(scene, &panel->GetTransform(), "Message", 48);
    Content::InterfaceLook::Label(scene, *text, message, 40, Content::InterfaceLook::Palette::Ink, false);
}
}  // namespace

void ShowFolderInUse(const std::string& message, const std::string& fontAtlas, const std::string& screenshot) {
    GameSurface surface;
    Platform::Render::WindowOptions options;
    options.title = "Fulcrum";
    options.width = 480;
    options.height = 240;
    options.resizable = false;
    if (!surface.OpenWindow(options)) return;
    Platform::Render::SceneRenderer renderer;
    if (!renderer.Initialize(fontAtlas)) return;
    Platform::Engine engine;
    engine.SetScreenSize(surface.Width(), surface.Height());
    BuildMessage(engine.GetScene(), message);
    // A steady clock, so that setting the system time neither shortens nor lengthens the wait; the
    // fixed 1/30 s step given to the engine has no part in it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(ShownSeconds);
    while (!surface.ShouldClose() && std::chrono::steady_clock::now() < until) {
        surface.PollEvents();
        engine.Frame(1.0f / 30);
        renderer.Draw(engine, surface.Width(), surface.Height());
        // The picture is taken after drawing and before Present, so this first frame is written
        // but not presented.
        if (!screenshot.empty()) {
            Platform::Render::Screenshot::WritePng(
                screenshot, Platform::Render::Screenshot::Capture(surface.Width(), surface.Height()));
            return;
        }
        surface.Present();
    }
}

}  // namespace App::Game
