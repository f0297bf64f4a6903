#include "app/web/WebAudio.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, fulcrum_audio_install, (), {
    var page = window.fulcrum || (window.fulcrum = {});
    page.audioContexts = function() {
        var list = [];
        if (typeof AL != "undefined" && AL.contexts)
            for (var id in AL.contexts) if (AL.contexts[id] && AL.contexts[id].audioCtx) list.push(AL.contexts[id].audioCtx);
        return list;
    };
    page.audio = function() { return page.audioContexts().map(function(c) { return c.state; }); };
    // The runtime resumes a held-back context on a press (touchstart, mousedown, keydown), but a
    // browser lets sound start only on the end of a tap or a click: the releases try again. A
    // context the page suspended while hidden is left to the page's return.
    var resume = function() {
        if (document.hidden) return;
        page.audioContexts().forEach(function(c) { if (c.state == "suspended" && !c.fulcrumWasRunning) c.resume(); });
    };
    ["pointerup", "touchend", "mouseup", "keyup", "click"].forEach(function(type) {
        window.addEventListener(type, resume, { capture: true, passive: true });
    });
});

EM_JS(void, fulcrum_audio_suspend, (int suspended), {
    window.fulcrum.audioContexts().forEach(function(context) {
        if (suspended) {
            // The mark stays on the context itself, so the later resume can tell which contexts
            // were running.
            context.fulcrumWasRunning = context.state == "running";
            if (context.fulcrumWasRunning) context.suspend();
        } else if (context.fulcrumWasRunning) {
            context.fulcrumWasRunning = false;
            context.resume();
        }
    });
});
// clang-format on

namespace App::Web {

void WebAudio::Install() { fulcrum_audio_install(); }

void WebAudio::SetSuspended(bool suspended) { fulcrum_audio_suspend(suspended ? 1 : 0); }

}  // namespace App::Web
