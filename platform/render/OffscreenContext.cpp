/*
 * Sets up an OpenGL ES 2 context on a pbuffer through EGL, without a window. Create goes through
 * display, configuration, context and surface in that order, storing each handle as soon as it
 * exists, and leaves the context current on the calling thread. Any failing step goes through
 * Fail, which records the reason and lets Destroy release whatever was made so far. In browser
 * builds the same methods are stubs, and Create always fails.
 */
#include "platform/render/OffscreenContext.h"

#include "platform/Log.h"

#ifndef __EMSCRIPTEN__
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "platform/render/Gl.h"
#endif

namespace Platform::Render {

OffscreenContext::~OffscreenContext() { Destroy(); }

// Returns false so that callers can write return Fail(...). The reason survives the Destroy call,
// which does not touch _failure.
bool OffscreenContext::Fail(const std::string& why) {
    _failure = why;
    Log::Error("offscreen context: " + why);
    Destroy();
    return false;
}

#ifdef __EMSCRIPTEN__

bool OffscreenContext::Create(int, int, int) { return Fail("not available in the browser"); }
void OffscreenContext::Destroy() { _display = _context = _surface = nullptr; }
bool OffscreenContext::MakeCurrent() const { return false; }

#else

bool OffscreenContext::Create(int width, int height, int samples) {
    // Lets a second Create replace the first context instead of leaking it.
    Destroy();
    _failure.clear();
    // This is an extension function, so it is looked up at run time rather than linked.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return Fail("EGL has no eglGetPlatformDisplayEXT");
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) return Fail("no surfaceless EGL display (is Mesa's EGL installed?)");
    _display = display;
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        // Forgotten before Fail, so that Destroy makes no calls on a display that was never
        // initialised.
        _display = nullptr;
        return Fail("eglInitialize failed on the surfaceless display");
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return Fail("EGL refuses the OpenGL ES API");

    EGLConfig config = nullptr;
    EGLint found = 0;
    // Tries the wanted multisampling first, then none. Asking for 4 where the driver has no such
    // configuration ends with Samples() returning 0.
    for (int trySamples : {samples, 0}) {
        const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                     EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                     EGL_DEPTH_SIZE, 16, EGL_SAMPLE_BUFFERS, trySamples > 0 ? 1 : 0,
                                     EGL_SAMPLES, trySamples, EGL_NONE};
        // EGL reports success even when nothing matches, so the count has to be checked too.
        if (eglChooseConfig(display, attributes, &config, 1, &found) && found > 0) {
            _samples = trySamples;
            break;
        }
    }
    if (found == 0) return Fail("no RGBA8 pbuffer configuration for OpenGL ES 2");

    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) return Fail("eglCreateContext failed");
    _context = context;
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (surface == EGL_NO_SURFACE) return Fail("eglCreatePbufferSurface failed");
    _surface = surface;
    _width = width;
    _height = height;
    // glGetString below needs a current context.
    if (!MakeCurrent()) return Fail("eglMakeCurrent failed");
    _description = std::string(reinterpret_cast<const char*>(glGetString(GL_RENDERER))) + ", " +
                   reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return true;
}

// May run at any stage of Create and more than once: null handles are skipped and everything is
// reset at the end.
void OffscreenContext::Destroy() {
    // The display stays initialised: EGL hands every caller in the process the same one, so
    // terminating it would pull it from under any other context (and Mesa's teardown leaks).
    if (_display) {
        // Unbound first, because EGL puts off destroying a surface or context while it is current.
        eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (_surface) eglDestroySurface(_display, _surface);
        if (_context) eglDestroyContext(_display, _context);
    }
    _display = _context = _surface = nullptr;
    _width = _height = _samples = 0;
    _description.clear();
}

bool OffscreenContext::MakeCurrent() const {
    // Without a display this returns false and makes no EGL call.
    return _display && eglMakeCurrent(_display, _surface, _surface, _context) == EGL_TRUE;
}

#endif

}  // namespace Platform::Render
