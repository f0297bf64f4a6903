#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/Log.h"

namespace App::Web {

// The host's side of the page around the canvas (web/index.html): the test hooks on
// window.fulcrum, the loading and error messages, the console, and what only the page
// knows (the browser's language, the safe-area insets).
class WebPage {
public:
    // What the page's test hooks read, each as JSON text.
    struct Hooks {
        std::function<std::string()> state;       // window.fulcrum.state(): the state document
        std::function<std::string()> frameTimes;  // window.fulcrum.frameTimes(): recent ms per frame
        std::function<std::string()> screen;      // window.fulcrum.screen(): the engine's screen
        // window.fulcrum.rect(name): the screen rectangle of the active interface object of that
        // name, [x, y, width, height] in drawing-buffer pixels, or null.
        std::function<std::string(const std::string&)> rect;
        // window.fulcrum.drawnFrames(): {frames, drawn, redrawn, drawCalls} since start: frames
        // run, frames the renderer drew, the screens' worth of pixels they redrew and their draw
        // calls (for the measurements).
        std::function<std::string()> drawnFrames;
    };
    static void InstallHooks(Hooks hooks);
    // window.fulcrum.ready becomes true (readyAt: milliseconds since navigation); the
    // loading message goes.
    static void SetReady();
    // window.fulcrum.firstFrameAt: milliseconds from navigation to the first drawn frame.
    static void MarkFirstFrame();
    // window.fulcrum.marks[name]: milliseconds from navigation to a step of the start-up
    // ("main", "storage", "booted"), for the measurements.
    static void Mark(const char* name);
    // The page says the game cannot start, and why.
    static void ShowError(const std::string& message);
    // A developer log line on the browser console, at its level.
    static void Console(Platform::Log::Level level, std::string_view text);
    // navigator.language, e.g. "fr-FR"; empty when the browser names none.
    static std::string Language();
    // The browser's prefers-reduced-motion, as it is now (the player may change it any time).
    static bool ReducedMotion();

    // env(safe-area-inset-*), in CSS pixels.
    struct Insets {
        double top = 0, right = 0, bottom = 0, left = 0;
    };
    static Insets SafeAreaInsets();
};

}  // namespace App::Web
