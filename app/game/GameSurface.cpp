/*
 * Lets the host draw without caring whether a window or an offscreen context is behind it. No mode
 * is stored: sizes, scales and Present go by whether the window is open at that moment.
 */
#include "app/game/GameSurface.h"

#include "platform/render/Gl.h"

namespace App::Game {

bool GameSurface::OpenWindow(const Platform::Render::WindowOptions& options) { return _window.Open(options); }

// True only when the context was both created and made current.
bool GameSurface::OpenOffscreen(int width, int height) {
    if (!_offscreen.Create(width, height, 4)) return false;
    return _offscreen.MakeCurrent();
}

void GameSurface::Close() {
    _window.Close();
    _offscreen.Destroy();
}

int GameSurface::Width() const { return _window.IsOpen() ? _window.FramebufferWidth() : _offscreen.Width(); }
int GameSurface::Height() const { return _window.IsOpen() ? _window.FramebufferHeight() : _offscreen.Height(); }

// A 1080-pixel framebuffer across a 540-unit window gives 2. The width check keeps a zero-width
// window from dividing by zero.
float GameSurface::PixelScaleX() const {
    if (!_window.IsOpen() || _window.WindowWidth() <= 0) return 1;
    return static_cast<float>(_window.FramebufferWidth()) / static_cast<float>(_window.WindowWidth());
}

float GameSurface::PixelScaleY() const {
    if (!_window.IsOpen() || _window.WindowHeight() <= 0) return 1;
    return static_cast<float>(_window.FramebufferHeight()) / static_cast<float>(_window.WindowHeight());
}

void GameSurface::PollEvents() { _window.PollEvents(); }

bool GameSurface::ShouldClose() const { return _window.IsOpen() && _window.ShouldClose(); }

void GameSurface::Present() {
    if (_window.IsOpen())
        _window.SwapBuffers();
    else
        glFinish();
}

}  // namespace App::Game
