/*
 * Carries text, timings, messages and browser settings between the C++ host and window.fulcrum.
 * InstallHooks stores the C++ callbacks, then gives the page functions that call the exported
 * functions here, copy the returned text into a JavaScript string and parse it as JSON. The other
 * methods each forward to one EM_JS function, which changes the page or brings a value back. All
 * hook answers share one static string, so each must be copied before the next is asked for.
 */
#include "app/web/WebPage.h"

#include <emscripten.h>

namespace {
// The page has one game: its hooks and the text last handed to it are the page's, as long as it lives.
App::Web::WebPage::Hooks& Installed() {
    static App::Web::WebPage::Hooks hooks;
    return hooks;
}
// The text handed to the page stays alive until the next call.
const char* Hand(const std::function<std::string()>& source) {
    static std::string text;
    // A hook that was not set answers "null", which JSON.parse accepts and turns into null.
    text = source ? source() : "null";
    return text.c_str();
}
}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE const char* fulcrum_state() { return Hand(Installed().state); }
EMSCRIPTEN_KEEPALIVE const char* fulcrum_frame_times() { return Hand(Installed().frameTimes); }
EMSCRIPTEN_KEEPALIVE const char* fulcrum_drawn_frames() { return Hand(Installed().drawnFrames); }
EMSCRIPTEN_KEEPALIVE const char* fulcrum_screen() { return Hand(Installed().screen); }
EMSCRIPTEN_KEEPALIVE const char* fulcrum_rect(const char* name) {
    const auto& rect = Installed().rect;
    // The lambda handed to Hand is never empty, so an unset rect hook has to be caught here.
    return Hand([&] { return rect ? rect(name) : std::string("null"); });
}
}

// clang-format off
EM_JS(void, fulcrum_page_install, (), {
    var page = window.fulcrum || (window.fulcrum = {});
    page.state = function() { return JSON.parse(UTF8ToString(_fulcrum_state())); };
    page.frameTimes = function() { return JSON.parse(UTF8ToString(_fulcrum_frame_times())); };
    page.drawnFrames = function() { return JSON.parse(UTF8ToString(_fulcrum_drawn_frames())); };
    page.screen = function() { return JSON.parse(UTF8ToString(_fulcrum_screen())); };
    page.rect = function(name) {
        var text = String(name);
        // Bytes, not characters, plus the terminator: "é" takes 2 + 1 = 3.
        var size = lengthBytesUTF8(text) + 1;
        var at = _malloc(size);
        stringToUTF8(text, at, size);
        // The answer lies in Hand's string, not in the block at `at`, so freeing that block leaves
        // it intact.
        var answer = UTF8ToString(_fulcrum_rect(at));
        _free(at);
        return JSON.parse(answer);
    };
});

EM_JS(void, fulcrum_page_ready, (), {
    var page = window.fulcrum || (window.fulcrum = {});
    page.readyAt = performance.now();
    page.ready = true;
    var status = document.getElementById("status");
    if (status) status.hidden = true;
    window.dispatchEvent(new Event("fulcrum-ready"));
});

EM_JS(void, fulcrum_page_first_frame, (), {
    var page = window.fulcrum || (window.fulcrum = {});
    page.firstFrameAt = performance.now();
});

EM_JS(void, fulcrum_page_mark, (const char* name), {
    var page = window.fulcrum || (window.fulcrum = {});
    (page.marks || (page.marks = {}))[UTF8ToString(name)] = performance.now();
});

EM_JS(void, fulcrum_page_error, (const char* message), {
    var text = UTF8ToString(message);
    if (window.fulcrumShowError) window.fulcrumShowError(text);
    else console.error(text);
});

// The length is passed because a string_view need not end in a zero byte. Levels other than 1 and
// 2 go to console.log.
EM_JS(void, fulcrum_page_console, (int level, const char* text, int length), {
    var line = UTF8ToString(text, length);
    if (level == 2) console.error(line);
    else if (level == 1) console.warn(line);
    else console.log(line);
});

EM_JS(int, fulcrum_page_language, (char* out, int size), {
    var tag = (navigator.language || (navigator.languages && navigator.languages[0]) || "") + "";
    return stringToUTF8(tag, out, size);
});

// HEAPF64 counts in doubles, so the byte address is divided by 8: 4096 becomes index 512. Without
// the probe element, or where a padding is no number, the inset is 0.
EM_JS(void, fulcrum_page_insets, (double* out), {
    var probe = document.getElementById("safe-area");
    var style = probe ? getComputedStyle(probe) : null;
    var px = function(name) { var v = style ? parseFloat(style[name]) : 0; return isFinite(v) ? v : 0; };
    HEAPF64[(out >> 3) + 0] = px("paddingTop");
    HEAPF64[(out >> 3) + 1] = px("paddingRight");
    HEAPF64[(out >> 3) + 2] = px("paddingBottom");
    HEAPF64[(out >> 3) + 3] = px("paddingLeft");
});
// The media query object is kept because it is live: its `matches` follows the setting, so later
// calls need no new query.
EM_JS(int, fulcrum_page_reduced_motion, (), {
    var page = window.fulcrum || (window.fulcrum = {});
    if (!page.motion) page.motion = window.matchMedia ? window.matchMedia("(prefers-reduced-motion: reduce)") : { matches: false };
    return page.motion.matches ? 1 : 0;
});
// clang-format on

namespace App::Web {

void WebPage::InstallHooks(Hooks hooks) {
    Installed() = std::move(hooks);
    fulcrum_page_install();
}

void WebPage::SetReady() { fulcrum_page_ready(); }

void WebPage::MarkFirstFrame() { fulcrum_page_first_frame(); }

void WebPage::Mark(const char* name) { fulcrum_page_mark(name); }

void WebPage::ShowError(const std::string& message) { fulcrum_page_error(message.c_str()); }

void WebPage::Console(Platform::Log::Level level, std::string_view text) {
    fulcrum_page_console(static_cast<int>(level), text.data(), static_cast<int>(text.size()));
}

std::string WebPage::Language() {
    // Room for 63 bytes and the terminator; stringToUTF8 cuts a longer tag to fit.
    char tag[64] = {};
    fulcrum_page_language(tag, sizeof tag);
    return tag;
}

bool WebPage::ReducedMotion() { return fulcrum_page_reduced_motion() != 0; }

WebPage::Insets WebPage::SafeAreaInsets() {
    double values[4] = {};
    fulcrum_page_insets(values);
    // The order top, right, bottom, left must match both the EM_JS writes and the fields of
    // Insets.
    return {values[0], values[1], values[2], values[3]};
}

}  // namespace App::Web
