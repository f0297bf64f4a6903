#include "app/web/WebStorage.h"

#include <emscripten.h>

#include "platform/Log.h"

namespace {
std::function<void()>& Loaded() {
    static std::function<void()> loaded;
    return loaded;
}
std::function<void()>& Flush() {
    static std::function<void()> flush;
    return flush;
}
}  // namespace

// The page is going away: what the game still holds is written before the last copy starts.
extern "C" EMSCRIPTEN_KEEPALIVE void fulcrum_storage_flush() {
    if (Flush()) Flush()();
}

extern "C" EMSCRIPTEN_KEEPALIVE void fulcrum_storage_loaded(int ok) {
    if (!ok) Platform::Log::Warning("web: the browser keeps no saved progress; this visit's progress is kept in memory");
    auto loaded = std::move(Loaded());
    Loaded() = {};
    if (loaded) loaded();
}

// clang-format off
EM_JS(void, fulcrum_storage_mount, (const char* folder), {
    var dir = UTF8ToString(folder);
    var page = window.fulcrum || (window.fulcrum = {});
    var state = { busy: false, again: false };
    page.syncs = 0;
    page.syncing = false;
    // One write at a time; asks during a write are served by one more write after it.
    Module.fulcrumSync = function() {
        if (state.stopped) return;
        if (state.busy) { state.again = true; return; }
        state.busy = true;
        page.syncing = true;
        FS.syncfs(false, function(error) {
            state.busy = false;
            if (error) console.error("fulcrum: progress could not be stored in the browser: " + error);
            else page.syncs++;
            if (state.again) { state.again = false; Module.fulcrumSync(); }
            else { page.syncing = false; flushed(); }
        });
    };
    // Another tab takes over: what this one has is stored once more, then nothing again.
    var waiting = [];
    function flushed() {
        var calls = waiting;
        waiting = [];
        calls.forEach(function(done) { done(); });
    }
    Module.fulcrumStopWriting = function(done) {
        waiting.push(function() { state.stopped = true; done(); });
        if (state.busy) { state.again = true; return; }
        Module.fulcrumSync();
    };
    // The tab may be closed or frozen from here on: store what is there.
    window.addEventListener("pagehide", function() { _fulcrum_storage_flush(); Module.fulcrumSync(); });
    try { FS.mkdir(dir); } catch (e) { /* already there */ }
    try {
        FS.mount(IDBFS, {}, dir);
    } catch (e) {
        console.warn("fulcrum: cannot mount the browser-backed folder: " + e);
        _fulcrum_storage_loaded(0);
        return;
    }
    FS.syncfs(true, function(error) {
        if (error) console.warn("fulcrum: saved progress could not be read: " + error);
        _fulcrum_storage_loaded(error ? 0 : 1);
    });
});

EM_JS(void, fulcrum_storage_sync, (), {
    if (Module.fulcrumSync) Module.fulcrumSync();
});
// clang-format on

namespace App::Web {

void WebStorage::Mount(const std::string& dir, std::function<void()> loaded) {
    Loaded() = std::move(loaded);
    fulcrum_storage_mount(dir.c_str());
}

void WebStorage::Sync() { fulcrum_storage_sync(); }

void WebStorage::SetFlush(std::function<void()> flush) { Flush() = std::move(flush); }

}  // namespace App::Web
