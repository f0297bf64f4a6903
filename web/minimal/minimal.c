// The yardstick of the web measurements: the smallest Emscripten program that draws with WebGL
// every frame, built with the game's own size options. Its load time and bytes are what any
// Emscripten WebGL page costs on this machine; the game's figures are read against them.
#include <GLES2/gl2.h>
#include <emscripten.h>
#include <emscripten/html5.h>

EM_JS(void, minimal_ready, (), {
    window.fulcrum = window.fulcrum || {};
    window.fulcrum.readyAt = performance.now();
    window.fulcrum.ready = true;
});

static void Frame(void) {
    static int frames = 0;
    glClearColor(0.08f, 0.10f, 0.13f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (++frames == 1) minimal_ready();
}

int main(void) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 1;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0) return 1;
    emscripten_webgl_make_context_current(context);
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}
