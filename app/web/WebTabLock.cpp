#include "app/web/WebTabLock.h"

#include <emscripten.h>

namespace {
std::function<void()>& Granted() {
    static std::function<void()> granted;
    return granted;
}
std::function<void()>& Stop() {
    static std::function<void()> stop;
    return stop;
}
}  // namespace

// The callback is moved out and cleared before it runs, so one Acquire leads to at most one grant.
extern "C" EMSCRIPTEN_KEEPALIVE void fulcrum_tab_granted() {
    auto granted = std::move(Granted());
    Granted() = {};
    if (granted) granted();
}

extern "C" EMSCRIPTEN_KEEPALIVE void fulcrum_tab_stop() {
    if (Stop()) Stop()();
}

// clang-format off
EM_JS(void, fulcrum_tab_lock, (), {
    var page = window.fulcrum || (window.fulcrum = {});
    var lockName = "fulcrum-play";
    var flag = "fulcrum-play-here";
    var card = document.getElementById("other-tab");
    var button = document.getElementById("play-here");
    function showCard() {
        var status = document.getElementById("status");
        if (status) status.hidden = true;
        if (card) card.hidden = false;
        // The card's one way on takes the focus: Enter plays here, and a screen reader reads it.
        if (button) button.focus();
        page.tab = "elsewhere";
    }
    // A browser that blocks this page's storage throws at every touch of it (SecurityError).
    function session(action) {
        try { return action(sessionStorage); } catch (e) { return null; }
    }
    if (button) button.addEventListener("click", function() {
        button.disabled = true;
        session(function(s) { s.setItem(flag, "1"); });
        location.reload();
    });
    function playUnlocked(why) {
        console.warn("fulcrum: " + why + "; the tab that stores last wins");
        page.tab = "playing";
        _fulcrum_tab_granted();
    }
    if (!navigator.locks) {
        playUnlocked("this browser cannot tell other tabs of the game");
        return;
    }
    // The page may have asked for the lock already, while the game's code came (index.html).
    var early = page.early && page.early.lock ? page.early : null;
    var channel = early ? early.channel : null;
    try { if (!early) channel = typeof BroadcastChannel == "function" ? new BroadcastChannel("fulcrum-tabs") : null; } catch (e) { /* none */ }
    var takeOver = session(function(s) { return s.getItem(flag); }) == "1";
    session(function(s) { s.removeItem(flag); });
    page.tab = takeOver ? "taking-over" : "asking";
    // Held until another tab asks for it; the browser lets it go if this tab closes.
    function hold(release) {
        page.tab = "playing";
        function stop() {
            page.tab = "stopping";
            _fulcrum_tab_stop();
            var stored = Module.fulcrumStopWriting ? Module.fulcrumStopWriting : function(done) { done(); };
            stored(function() { showCard(); release(); });
        }
        if (channel) channel.onmessage = function(event) {
            if (event.data && event.data.type == "take-over" && page.tab == "playing") stop();
        };
        // Another tab asked before this one's game was up: it never starts here.
        if (early && early.takeOverAsked) { stop(); return; }
        _fulcrum_tab_granted();
    }
    function play(lock) {
        if (!lock) { showCard(); return; }
        return new Promise(hold);
    }
    // Locks refused outright (storage blocked) leave the tab to play as a browser without them.
    function refused(error) {
        if (page.tab == "asking" || page.tab == "taking-over") playUnlocked("the tab lock is refused (" + error + ")");
    }
    // A tab closed a moment ago may still hold the lock while the browser lets it go: ask
    // again for a little while before saying the game is open elsewhere.
    var tries = 0;
    function ask() {
        navigator.locks.request(lockName, { ifAvailable: true }, function(lock) {
            if (!lock && ++tries < 8) { setTimeout(ask, 250); return; }
            return play(lock);
        }).catch(refused);
    }
    if (early) {
        early.lock.then(function(held) {
            if (held && held.release) hold(held.release);
            else if (held && held.error) refused(held.error);
            else ask();
        });
        return;
    }
    try {
        if (takeOver) {
            navigator.locks.request(lockName, play).catch(refused);
            if (channel) channel.postMessage({ type: "take-over" });
        } else {
            ask();
        }
    } catch (e) {
        refused(e);
    }
});
// clang-format on

namespace App::Web {

void WebTabLock::Acquire(std::function<void()> granted, std::function<void()> stop) {
    Granted() = std::move(granted);
    Stop() = std::move(stop);
    fulcrum_tab_lock();
}

}  // namespace App::Web
