#include "app/web/WebStorage.h"

#include <emscripten.h>

#include "persistence/SaveManager.h"
#include "platform/Log.h"
#include "platform/services/Notifications.h"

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
EM_JS(void, fulcrum_storage_mount, (const char* folder, const char* journaled), {
    var dir = UTF8ToString(folder);
    var names = UTF8ToString(journaled).split(",").filter(function(n) { return n; });
    var page = window.fulcrum || (window.fulcrum = {});
    var state = { busy: false, again: false };
    page.syncs = 0;
    page.syncing = false;
    // The browser's database takes hundreds of milliseconds to store a copy, and a browser
    // closed meanwhile keeps none of it. The small progress files are therefore also put in
    // local storage at once, numbered; the number of the last copy the database finished is
    // kept beside them, and a start that finds a newer journal than that puts it back.
    var journalKey = "fulcrum.journal:" + dir, syncedKey = "fulcrum.synced:" + dir;
    function readJournal() {
        try { return JSON.parse(localStorage.getItem(journalKey) || "null"); } catch (e) { return null; }
    }
    function writeJournal() {
        var files = {};
        names.forEach(function(name) {
            try { files[name] = FS.readFile(dir + "/" + name, { encoding: "utf8" }); } catch (e) { /* not made yet */ }
        });
        var last = readJournal();
        var seq = (last && last.seq || 0) + 1;
        try { localStorage.setItem(journalKey, JSON.stringify({ seq: seq, files: files })); }
        catch (e) { console.warn("fulcrum: the quick copy of the progress could not be kept: " + e); }
        return seq;
    }
    function restoreJournal() {
        var journal = readJournal();
        var synced = Number(localStorage.getItem(syncedKey) || 0);
        if (!journal || !(journal.seq > synced)) return false;
        Object.keys(journal.files || {}).forEach(function(name) {
            if (names.indexOf(name) < 0) return;  // only the game's own files, by their own names
            FS.writeFile(dir + "/" + name, journal.files[name]);
        });
        console.info("fulcrum: progress newer than the browser's database was put back from the quick copy");
        return true;
    }
    // One write at a time; asks during a write are served by one more write after it.
    Module.fulcrumSync = function() {
        if (state.stopped) return;
        var seq = 0;
        try { seq = writeJournal(); } catch (e) { /* storage off: the database copy alone */ }
        if (state.busy) { state.again = true; return; }
        state.busy = true;
        page.syncing = true;
        FS.syncfs(false, function(error) {
            state.busy = false;
            if (error) console.error("fulcrum: progress could not be stored in the browser: " + error);
            else {
                page.syncs++;
                try { if (seq) localStorage.setItem(syncedKey, String(seq)); } catch (e) { /* kept in the journal */ }
            }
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
        var restored = false;
        try { restored = restoreJournal(); } catch (e) { console.warn("fulcrum: the quick copy could not be read: " + e); }
        _fulcrum_storage_loaded(error && !restored ? 0 : 1);
        if (restored) Module.fulcrumSync();
    });
});

EM_JS(void, fulcrum_storage_sync, (), {
    if (Module.fulcrumSync) Module.fulcrumSync();
});
// clang-format on

namespace App::Web {

void WebStorage::Mount(const std::string& dir, std::function<void()> loaded) {
    Loaded() = std::move(loaded);
    // Progress and the reminder schedule: small files a closed browser must not lose.
    const std::string journaled = std::string(SaveManager::FileName) + "," + Platform::Notifications::FileName;
    fulcrum_storage_mount(dir.c_str(), journaled.c_str());
}

void WebStorage::Sync() { fulcrum_storage_sync(); }

void WebStorage::SetFlush(std::function<void()> flush) { Flush() = std::move(flush); }

}  // namespace App::Web
