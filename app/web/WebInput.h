#pragma once
#include <emscripten/html5.h>

namespace Platform {
class Input;
}

namespace App::Web {

class WebCanvas;

// The browser's mouse and first touch drive the engine's primary pointer, read through
// html5.h (Emscripten's GLFW reports a touch as a click at the old cursor place). Handled
// events have their default prevented, so the page neither scrolls, zooms nor selects text
// while playing. The first press of any kind also lets the game's audio start.
class WebInput {
public:
    WebInput(Platform::Input& input, const WebCanvas& canvas);
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    void Install();

private:
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL OnBlur(int type, const EmscriptenFocusEvent* event, void* self);
    bool Mouse(int type, const EmscriptenMouseEvent& event);
    bool Touch(int type, const EmscriptenTouchEvent& event);
    const EmscriptenTouchPoint* Primary(const EmscriptenTouchEvent& event, bool changedOnly) const;

    Platform::Input& _input;
    const WebCanvas& _canvas;
    bool _mouseHeld = false;
    bool _touching = false;
    long _touchId = 0;  // the identifier of the touch that drives the pointer
};

}  // namespace App::Web
