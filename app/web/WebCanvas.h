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

    // Multisampling the renderer does itself where the canvas has none (see CreateContext).
    static constexpr int SmoothingSamples = 4;

    // A WebGL 2 context (WebGL 1 where there is none) made current; false, with a warning,
    // when the browser has neither (the game then runs undrawn).
    bool CreateContext();
    bool HasContext() const { return _context > 0; }
    // The samples per pixel the renderer should smooth edges with in a buffer of its own: 0
    // where the canvas smooths them or needs no smoothing.
    int OwnSamples() const { return _ownSamples; }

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
    int _ownSamples = 0;
    int _width = 0, _height = 0;
    double _left = 0, _top = 0;      // CSS pixels
    double _scaleX = 1, _scaleY = 1;  // drawing-buffer pixels per CSS pixel
    Platform::Rect _safeArea{};
};

}  // namespace App::Web
