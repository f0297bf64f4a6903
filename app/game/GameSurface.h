#pragma once
#include <string>

#include "platform/render/OffscreenContext.h"
#include "platform/render/Window.h"

namespace App::Game {

// Where the game draws: a desktop window, or an offscreen picture with no window system at
// all (pictures and benchmarks on machines without a display). Either way an OpenGL ES 2
// context is current on this thread while it is open.
class GameSurface {
public:
    bool OpenWindow(const Platform::Render::WindowOptions& options);
    bool OpenOffscreen(int width, int height);
    void Close();

    bool IsWindow() const { return _window.IsOpen(); }
    Platform::Render::Window& GetWindow() { return _window; }

    // Drawing-buffer size in pixels.
    int Width() const;
    int Height() const;
    // Pixels of drawing buffer per window coordinate (1 offscreen).
    float PixelScaleX() const;
    float PixelScaleY() const;

    void PollEvents();
    bool ShouldClose() const;
    // Shows the frame just drawn (a window swaps; an offscreen picture waits for the drawing).
    void Present();
    // True once after the window lost its picture (see Window::TakeDamage); never offscreen.
    bool TakeDamage() { return _window.IsOpen() && _window.TakeDamage(); }

private:
    Platform::Render::Window _window;
    Platform::Render::OffscreenContext _offscreen;
};

}  // namespace App::Game
