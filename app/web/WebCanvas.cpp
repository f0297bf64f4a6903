#include "app/web/WebCanvas.h"

#include <algorithm>
#include <cmath>
#include <emscripten.h>

#include "app/web/WebPage.h"
#include "platform/Log.h"

// clang-format off
EM_JS(void, fulcrum_canvas_origin, (const char* selector, double* out), {
    var canvas = document.querySelector(UTF8ToString(selector));
    var rect = canvas ? canvas.getBoundingClientRect() : { left: 0, top: 0 };
    HEAPF64[(out >> 3) + 0] = rect.left;
    HEAPF64[(out >> 3) + 1] = rect.top;
});
// A context the page made before the game (index.html) is the one the game's call gets; its
// attributes must be the ones asked for here. Logs an error naming the first that differs.
EM_JS(void, fulcrum_canvas_check_attributes, (int alpha, int depth, int antialias, int premultipliedAlpha, int preserve), {
    var got = GLctx && GLctx.getContextAttributes && GLctx.getContextAttributes();
    if (!got) return;
    var wanted = { alpha: !!alpha, depth: !!depth, premultipliedAlpha: !!premultipliedAlpha, preserveDrawingBuffer: !!preserve };
    for (var name in wanted)
        if (got[name] !== wanted[name]) { console.error('fulcrum: the drawing context has ' + name + ' ' + got[name]); return; }
    if (got.antialias && !antialias) console.error('fulcrum: the drawing context has antialias true');
});
// clang-format on

namespace App::Web {

bool WebCanvas::CreateContext() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    // Where two or more drawing pixels fall on a CSS pixel, edges are fine without multisampling,
    // which would multiply the fill work of every frame.
    attributes.antialias = emscripten_get_device_pixel_ratio() < 2 ? EM_TRUE : EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_LOW_POWER;  // a phone's battery first
    attributes.premultipliedAlpha = EM_FALSE;
    // The canvas keeps its pixels from frame to frame, so a frame that changes a corner of the
    // screen (a hint's dots, a drifting cloud) is drawn only there.
    attributes.preserveDrawingBuffer = EM_TRUE;
    // These (and the size, Update) are also what the page asks for when it makes the context
    // early (index.html): keep the two alike.
    // The renderer needs no WebGL extension; switching them all on asks the browser about each
    // one in turn, and every question waits for the GPU process (a quarter of the start).
    attributes.enableExtensionsByDefault = EM_FALSE;
    _context = emscripten_webgl_create_context(Selector, &attributes);
    if (_context <= 0) {
        Platform::Log::Warning("web: this browser gives no WebGL; the game runs but cannot be drawn");
        _context = 0;
        return false;
    }
    emscripten_webgl_make_context_current(_context);
    fulcrum_canvas_check_attributes(attributes.alpha, attributes.depth, attributes.antialias, attributes.premultipliedAlpha,
                                    attributes.preserveDrawingBuffer);
    return true;
}

bool WebCanvas::Update() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(Selector, &cssWidth, &cssHeight);
    double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 0.25, MaxPixelRatio);
    const double longest = std::max(cssWidth, cssHeight);
    if (longest * ratio > MaxBufferSide) ratio = MaxBufferSide / longest;
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    if (width == _width && height == _height) return false;

    _width = width;
    _height = height;
    emscripten_set_canvas_element_size(Selector, width, height);
    double origin[2] = {};
    fulcrum_canvas_origin(Selector, origin);
    _left = origin[0];
    _top = origin[1];
    _scaleX = cssWidth > 0 ? width / cssWidth : ratio;
    _scaleY = cssHeight > 0 ? height / cssHeight : ratio;

    const WebPage::Insets insets = WebPage::SafeAreaInsets();
    const float left = static_cast<float>(insets.left * _scaleX), top = static_cast<float>(insets.top * _scaleY);
    const float right = static_cast<float>(insets.right * _scaleX), bottom = static_cast<float>(insets.bottom * _scaleY);
    _safeArea = {left, top, std::max(0.0f, static_cast<float>(width) - left - right),
                 std::max(0.0f, static_cast<float>(height) - top - bottom)};
    return true;
}

Platform::Vec2 WebCanvas::ToBuffer(double clientX, double clientY) const {
    return {static_cast<float>((clientX - _left) * _scaleX), static_cast<float>((clientY - _top) * _scaleY)};
}

}  // namespace App::Web
