/*
 * Turns GLFW's window callbacks into input queued on the engine. Install stores the object's
 * address in the window and registers static callbacks; each of them finds the object again
 * through From before it acts. The _held flag is set from a queued press until its release or
 * cancel, which keeps the queued presses and endings in pairs. The object has to stay alive for as
 * long as the window can call back.
 */
#include "app/game/WindowInput.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "app/game/GameSurface.h"
#include "platform/Engine.h"
#include "platform/audio/AudioDevice.h"

namespace App::Game {

void WindowInput::Install() {
    GLFWwindow* window = _surface.GetWindow().Handle();
    if (!window) return;
    // GLFW callbacks are plain functions without an object, and a window has a single user
    // pointer; storing something else there would break From.
    glfwSetWindowUserPointer(window, this);
    glfwSetMouseButtonCallback(window, OnButton);
    glfwSetCursorPosCallback(window, OnCursor);
    glfwSetWindowFocusCallback(window, OnFocus);
    glfwSetWindowIconifyCallback(window, OnIconify);
    glfwSetKeyCallback(window, OnKey);
}

void WindowInput::SetEnabled(bool enabled) {
    // Cancel comes first because OnButton ignores the release once input is off, and the press
    // would stay down.
    if (!enabled) Cancel();
    _enabled = enabled;
}

WindowInput* WindowInput::From(GLFWwindow* window) { return static_cast<WindowInput*>(glfwGetWindowUserPointer(window)); }

Platform::Vec2 WindowInput::ToPixels(double x, double y) const {
    // With a pixel scale of 2, the cursor at (100, 50) becomes (200, 100).
    return {static_cast<float>(x) * _surface.PixelScaleX(), static_cast<float>(y) * _surface.PixelScaleY()};
}

void WindowInput::Cancel() {
    // Without a held press nothing is queued, so repeated calls do no harm.
    if (_held) _engine.GetInput().QueueCancel();
    _held = false;
}

void WindowInput::OnButton(GLFWwindow* window, int button, int action, int) {
    WindowInput* self = From(window);
    if (!self || !self->_enabled || button != GLFW_MOUSE_BUTTON_LEFT) return;
    // A release counts only after a press queued here: a button pressed while input was off and
    // let go after it is on again queues nothing.
    if (action == GLFW_PRESS && !self->_held) {
        double x = 0, y = 0;
        // The button callback carries no position, so the cursor is asked for it.
        glfwGetCursorPos(window, &x, &y);
        self->_engine.GetInput().QueueDown(self->ToPixels(x, y));
        self->_held = true;
        Platform::AudioDevice::OnUserGesture();
    } else if (action == GLFW_RELEASE && self->_held) {
        self->_engine.GetInput().QueueUp();
        self->_held = false;
    }
}

void WindowInput::OnCursor(GLFWwindow* window, double x, double y) {
    WindowInput* self = From(window);
    if (!self || !self->_enabled) return;
    self->_engine.GetInput().QueueMove(self->ToPixels(x, y));
}

void WindowInput::OnFocus(GLFWwindow* window, int focused) {
    WindowInput* self = From(window);
    if (self && !focused) self->Cancel();
}

void WindowInput::OnKey(GLFWwindow* window, int key, int, int action, int) {
    WindowInput* self = From(window);
    if (!self || action != GLFW_PRESS) return;  // a held key's repeats are not more presses
    // F11 works even while input is disabled; Esc does not.
    if (key == GLFW_KEY_F11)
        self->_surface.GetWindow().ToggleFullscreen();
    else if (key == GLFW_KEY_ESCAPE && self->_enabled)
        self->_engine.GetInput().QueueBack();
}

void WindowInput::OnIconify(GLFWwindow* window, int iconified) {
    // Raised on both changes: true when the window is minimised, false when it is restored.
    if (WindowInput* self = From(window)) self->_engine.ApplicationPause.Raise(iconified == GLFW_TRUE);
}

}  // namespace App::Game
