#pragma once
#include "platform/Math.h"

struct GLFWwindow;

namespace Platform {
class Engine;
}

namespace App::Game {

class GameSurface;

// Feeds the window's mouse to the engine's primary pointer, in drawing-buffer pixels (GLFW
// reports the cursor in window coordinates, which differ on high-density screens). A desktop
// touch screen reaches GLFW as the system's emulated mouse, so it plays the same way. Losing
// focus mid-drag cancels the press; minimising the window pauses the application. Esc is the
// player's back (it closes the window on top); F11 turns full screen on and off.
class WindowInput {
public:
    WindowInput(Platform::Engine& engine, GameSurface& surface) : _engine(engine), _surface(surface) {}

    void Install();
    // While a script plays, a person's mouse must not mix in; switching off releases a held press.
    void SetEnabled(bool enabled);
    bool Enabled() const { return _enabled; }

private:
    static WindowInput* From(GLFWwindow* window);
    static void OnButton(GLFWwindow* window, int button, int action, int mods);
    static void OnCursor(GLFWwindow* window, double x, double y);
    static void OnFocus(GLFWwindow* window, int focused);
    static void OnIconify(GLFWwindow* window, int iconified);
    static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    Platform::Vec2 ToPixels(double x, double y) const;
    void Cancel();

    Platform::Engine& _engine;
    GameSurface& _surface;
    bool _enabled = true;
    bool _held = false;
};

}  // namespace App::Game
