#pragma once
#include <string>

struct GLFWwindow;

namespace Platform::Render {

struct WindowOptions {
    std::string title;
    int width = 540;   // portrait phone proportions by default
    int height = 960;
    bool resizable = true;
    int samples = 4;   // multisampling; falls back to none when refused
    bool vsync = true;
};

// A desktop window with an OpenGL ES 2.0 context current on the calling thread.
// Opening fails (error log line, false) when there is no display or no ES 2 driver.
class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool Open(const WindowOptions& options);
    void Close();
    bool IsOpen() const { return _window != nullptr; }

    bool ShouldClose() const;
    void RequestClose();
    void PollEvents();
    void SwapBuffers();
    // True once after the window system lost what the window showed (uncovered, resized):
    // the next frame must be drawn even if nothing in it changed.
    bool TakeDamage();

    // Drawing-buffer size in pixels (what the renderer and screenshots use) and the window's
    // size in screen coordinates (what pointer positions are reported in); they differ on
    // high-density screens.
    int FramebufferWidth() const;
    int FramebufferHeight() const;
    int WindowWidth() const;
    int WindowHeight() const;

    // For the host's input wiring (callbacks, cursor position).
    GLFWwindow* Handle() const { return _window; }

private:
    GLFWwindow* Create(const WindowOptions& options, int samples);

    GLFWwindow* _window = nullptr;
    bool _initialised = false;
};

}  // namespace Platform::Render
