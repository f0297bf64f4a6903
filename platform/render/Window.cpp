/*
 * Opens a GLFW window with an OpenGL ES 2.0 context and wraps the calls a frame loop makes on it.
 * Open starts GLFW, creates the window and makes its context current; Close undoes this, and both
 * Open and the destructor run it, so one object can be opened again. With no window, polling and
 * swapping do nothing, sizes are 0 and ShouldClose is true.
 */
#include "platform/render/Window.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "platform/Fail.h"
#include "platform/Log.h"
#include "platform/render/Gl.h"

namespace Platform::Render {

namespace {

void ReportGlfwError(int code, const char* description) {
    Log::Error("window: GLFW error " + std::to_string(code) + ": " + (description ? description : "?"));
}

// One game window per process: its refresh requests land here.
bool windowDamaged = false;

void MarkDamaged(GLFWwindow*) { windowDamaged = true; }

}  // namespace

Window::~Window() { Close(); }

GLFWwindow* Window::Create(const WindowOptions& options, int samples) {
    // GLFW keeps hints from one creation to the next, so they are reset before each attempt.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, options.resizable ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_SAMPLES, samples);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    return glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
}

bool Window::Open(const WindowOptions& options) {
    Close();
    glfwSetErrorCallback(ReportGlfwError);
    FULCRUM_FAIL_IF(!glfwInit(), "window: cannot start GLFW (no display?)", false);
    _initialised = true;
    _window = Create(options, options.samples);
    if (!_window && options.samples > 0) _window = Create(options, 0);
    if (!_window) {
        Log::Error("window: no OpenGL ES 2.0 context could be made");
        // _initialised is already true here, so Close shuts GLFW down again although no window
        // exists.
        Close();
        return false;
    }
    // The swap interval and the glGetString calls below act on the current context, so this has to
    // come first.
    glfwMakeContextCurrent(_window);
    glfwSwapInterval(options.vsync ? 1 : 0);
    glfwSetWindowRefreshCallback(_window, MarkDamaged);
    // Starts out damaged, so the first TakeDamage returns true and the first frame gets drawn.
    windowDamaged = true;
    Log::Info(std::string("window: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return true;
}

void Window::Close() {
    if (_window) glfwDestroyWindow(_window);
    _window = nullptr;
    if (_initialised) glfwTerminate();
    _initialised = false;
}

bool Window::ShouldClose() const { return !_window || glfwWindowShouldClose(_window); }

void Window::RequestClose() {
    if (_window) glfwSetWindowShouldClose(_window, GLFW_TRUE);
}

void Window::PollEvents() {
    if (_window) glfwPollEvents();
}

void Window::SwapBuffers() {
    if (_window) glfwSwapBuffers(_window);
}

// Reading clears the flag, so several refresh callbacks between two calls count as one.
bool Window::TakeDamage() {
    const bool damaged = windowDamaged;
    windowDamaged = false;
    return damaged;
}

int Window::FramebufferWidth() const {
    int w = 0, h = 0;
    if (_window) glfwGetFramebufferSize(_window, &w, &h);
    return w;
}

int Window::FramebufferHeight() const {
    int w = 0, h = 0;
    if (_window) glfwGetFramebufferSize(_window, &w, &h);
    return h;
}

int Window::WindowWidth() const {
    int w = 0, h = 0;
    if (_window) glfwGetWindowSize(_window, &w, &h);
    return w;
}

int Window::WindowHeight() const {
    int w = 0, h = 0;
    if (_window) glfwGetWindowSize(_window, &w, &h);
    return h;
}

}  // namespace Platform::Render
