#pragma once
#include <emscripten/html5.h>

#include "platform/Math.h"

namespace App::Web {

// The page's one canvas. Its drawing buffer is its CSS size times the device pixel ratio
// (Emscripten's own sizing ignores the ratio), so the game draws at the screen's real
// resolution; the safe area comes from the page's env(safe-area-inset-*).
class WebCanvas {
public:
    static constexpr const char* Selector = "#canvas";
    // Browsers shrink larger drawing buffers on their own, which would skew the pointer; a
    // huge window gets a lower ratio instead.
    static constexpr double MaxBufferSide = 4096;
    // Past two drawing pixels per CSS pixel a phone's screen shows no finer picture of this
    // game (soft shapes, distance-field text), while every pixel costs fill and battery.
    static constexpr double MaxPixelRatio = 2;

    // A WebGL 1 context made current; false, with a warning, when the browser has none
    // (the game then runs undrawn).
    bool CreateContext();
    bool HasContext() const { return _context > 0; }

    // Reads the CSS size, position and pixel ratio again; true when the drawing buffer
    // changed size (the buffer is resized then).
    bool Update();
    int Width() const { return _width; }
    int Height() const { return _height; }
    // The part of the drawing buffer that no notch or rounded corner covers, top-left origin.
    Platform::Rect SafeArea() const { return _safeArea; }

    // A point in the page's CSS pixels (clientX, clientY) in drawing-buffer pixels.
    Platform::Vec2 ToBuffer(double clientX, double clientY) const;

private:
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE _context = 0;
    int _width = 0, _height = 0;
    double _left = 0, _top = 0;      // CSS pixels
    double _scaleX = 1, _scaleY = 1;  // drawing-buffer pixels per CSS pixel
    Platform::Rect _safeArea{};
};

}  // namespace App::Web
