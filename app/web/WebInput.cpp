#include "app/web/WebInput.h"

#include <string_view>

#include "app/web/WebCanvas.h"
#include "platform/Input.h"
#include "platform/audio/AudioDevice.h"

namespace App::Web {

WebInput::WebInput(Platform::Input& input, const WebCanvas& canvas) : _input(input), _canvas(canvas) {}

void WebInput::Install() {
    const char* canvas = WebCanvas::Selector;
    // A press starts on the canvas; moves and the release are followed over the whole
    // window, so a drag that leaves the canvas still ends.
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    // A touch's events go to the element it began on, wherever the finger goes.
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnBlur);
}

EM_BOOL WebInput::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    return static_cast<WebInput*>(self)->Mouse(type, *event) ? EM_TRUE : EM_FALSE;
}

EM_BOOL WebInput::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    return static_cast<WebInput*>(self)->Touch(type, *event) ? EM_TRUE : EM_FALSE;
}

// Esc is the player's back (the window on top closes); every key keeps its browser meaning.
EM_BOOL WebInput::OnKey(int, const EmscriptenKeyboardEvent* event, void* self) {
    Platform::AudioDevice::OnUserGesture();
    if (std::string_view(event->key) == "Escape" && !event->repeat) static_cast<WebInput*>(self)->_input.QueueBack();
    return EM_FALSE;
}

// A window that loses focus mid-drag never sees the release: the press is cancelled.
EM_BOOL WebInput::OnBlur(int, const EmscriptenFocusEvent*, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    if (input._mouseHeld || input._touching) input._input.QueueCancel();
    input._mouseHeld = input._touching = false;
    return EM_FALSE;
}

bool WebInput::Mouse(int type, const EmscriptenMouseEvent& event) {
    const Platform::Vec2 at = _canvas.ToBuffer(static_cast<double>(event.clientX), static_cast<double>(event.clientY));
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (event.button != 0 || _touching) return false;
            Platform::AudioDevice::OnUserGesture();
            if (_mouseHeld) _input.QueueUp();  // a release outside the browser was missed
            _mouseHeld = true;
            _input.QueueDown(at, false);
            return true;  // no text selection, no focus change
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (_touching) return false;
            _input.QueueMove(at);
            return false;  // hovering elsewhere on the page keeps its defaults
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (event.button != 0 || !_mouseHeld) return false;
            _mouseHeld = false;
            _input.QueueMove(at);
            _input.QueueUp();
            return true;
        default:
            return false;
    }
}

const EmscriptenTouchPoint* WebInput::Primary(const EmscriptenTouchEvent& event, bool changedOnly) const {
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event.touches[i];
        if (touch.identifier == _touchId && (touch.isChanged || !changedOnly)) return &touch;
    }
    return nullptr;
}

bool WebInput::Touch(int type, const EmscriptenTouchEvent& event) {
    switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            Platform::AudioDevice::OnUserGesture();
            if (_touching) return true;  // later fingers do not move the pointer
            for (int i = 0; i < event.numTouches; ++i) {
                const EmscriptenTouchPoint& touch = event.touches[i];
                if (!touch.isChanged) continue;
                if (_mouseHeld) _input.QueueUp();
                _mouseHeld = false;
                _touching = true;
                _touchId = touch.identifier;
                _input.QueueDown(_canvas.ToBuffer(static_cast<double>(touch.clientX), static_cast<double>(touch.clientY)),
                                 true);
                break;
            }
            return true;  // no scroll, zoom or emulated mouse events
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            if (const EmscriptenTouchPoint* touch = _touching ? Primary(event, true) : nullptr)
                _input.QueueMove(_canvas.ToBuffer(static_cast<double>(touch->clientX), static_cast<double>(touch->clientY)));
            return true;
        case EMSCRIPTEN_EVENT_TOUCHEND:
        case EMSCRIPTEN_EVENT_TOUCHCANCEL:
            if (const EmscriptenTouchPoint* touch = _touching ? Primary(event, true) : nullptr) {
                _touching = false;
                if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
                    _input.QueueCancel();
                } else {
                    _input.QueueMove(_canvas.ToBuffer(static_cast<double>(touch->clientX), static_cast<double>(touch->clientY)));
                    _input.QueueUp();
                }
            }
            return true;
        default:
            return false;
    }
}

}  // namespace App::Web
