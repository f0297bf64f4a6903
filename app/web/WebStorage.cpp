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
    // A browser that blocks this page's storage throws at the first touch of it (SecurityError),
    // or has no database at all: the game then plays from memory, and says so.
    function localUsable() {
        try {
            localStorage.setItem("fulcrum.probe", "1");
            localStorage.removeItem("fulcrum.probe");
            return true;
        } catch (e) { return false; }
    }
    function databaseUsable() {
        try { return typeof indexedDB == "object" && indexedDB !== null && typeof indexedDB.open == "function"; }
        catch (e) { return false; }
    }
    function playInMemory(why) {
        console.warn("fulcrum: " + why + "; this visit's progress is kept in memory only");
        Module.fulcrumSync = function() {};
        Module.fulcrumStopWriting = function(done) { done(); };
        page.storage = "memory";
        var notice = document.createElement("div");
        notice.id = "storage-notice";
        notice.setAttribute("role", "status");
        notice.textContent = "This browser does not let the game store anything here: progress will not be kept after this visit.";
        // Over the sky, clear of the buttons at the top and the bottom; a tap or a while hides it.
        notice.style.cssText = "position:fixed;left:50%;top:calc(18% + env(safe-area-inset-top));" +
            "transform:translateX(-50%);width:min(86vw,440px);box-sizing:border-box;padding:10px 16px;" +
            "border-radius:14px;background:rgba(20,28,48,0.86);color:#fff;font:15px/1.35 sans-serif;" +
            "text-align:center;z-index:5;cursor:pointer";
        notice.addEventListener("click", function() { notice.hidden = true; });
        setTimeout(function() { notice.hidden = true; }, 12000);
        document.body.appendChild(notice);
        _fulcrum_storage_loaded(0);
    }
    if (!databaseUsable()) { playInMemory("this browser keeps no database for this page"); return; }
    var quick = localUsable();
    // The browser's database takes hundreds of milliseconds to store a copy, and a browser
    // closed meanwhile keeps none of it. The small progress files are therefore also put in
    // local storage at once, numbered and stamped; the number of the last copy the database
    // finished is kept beside them, and a start that finds a newer journal than that puts it back.
    var journalKey = "fulcrum.journal:" + dir, syncedKey = "fulcrum.synced:" + dir;
    function readJournal() {
        try { return JSON.parse(localStorage.getItem(journalKey) || "null"); } catch (e) { return null; }
    }
    function writeJournal() {
        if (!quick) return 0;
        var files = {};
        names.forEach(function(name) {
            try { files[name] = FS.readFile(dir + "/" + name, { encoding: "utf8" }); } catch (e) { /* not made yet */ }
        });
        var last = readJournal();
        var seq = (last && typeof last.seq == "number" && last.seq || 0) + 1;
        var journal = { game: "fulcrum", origin: location.origin, dir: dir, seq: seq, time: Date.now(), files: files };
        try { localStorage.setItem(journalKey, JSON.stringify(journal)); }
        catch (e) { console.warn("fulcrum: the quick copy of the progress could not be kept: " + e); }
        return seq;
    }
    // A quick copy is used only when it is this game's own (its name, this page's origin and
    // folder), each file in it reads as one of the game's JSON records, and it is newer than
    // what the database holds: a later number than the database's last finished copy, and
    // stamped no earlier than the database's files were written (and not in the future).
    function usableJournal(journal) {
        if (!journal || typeof journal != "object" || journal.game !== "fulcrum" || journal.origin !== location.origin ||
            journal.dir !== dir || typeof journal.seq != "number" || typeof journal.time != "number" ||
            !journal.files || typeof journal.files != "object") return "it is not this game's own";
        var files = Object.keys(journal.files);
        if (files.length == 0) return "it holds no files";
        for (var i = 0; i < files.length; i++) {
            var text = journal.files[files[i]];
            if (names.indexOf(files[i]) < 0 || typeof text != "string") return "it holds a file that is not the game's";
            var record = null;
            try { record = JSON.parse(text); } catch (e) { /* told below */ }
            if (!record || typeof record != "object" || Array.isArray(record)) return files[i] + " in it is not a record";
        }
        var synced = Number(localStorage.getItem(syncedKey) || 0);
        if (!(journal.seq > synced)) return "";  // the database has it: nothing to put back, nothing to tell
        var written = 0;
        names.forEach(function(name) {
            try {
                var mtime = FS.stat(dir + "/" + name).mtime;
                written = Math.max(written, typeof mtime == "number" ? mtime : mtime.getTime());
            } catch (e) { /* absent */ }
        });
        if (journal.time < written) return "it is older than the database's copy";
        if (journal.time > Date.now() + 60000) return "it is stamped in the future";
        return null;
    }
    function restoreJournal() {
        var journal = readJournal();
        if (!journal) return false;
        var refused = usableJournal(journal);
        if (refused !== null) {
            if (refused) console.warn("fulcrum: the quick copy of the progress is not used: " + refused);
            return false;
        }
        Object.keys(journal.files).forEach(function(name) { FS.writeFile(dir + "/" + name, journal.files[name]); });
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
        playInMemory("cannot mount the browser-backed folder (" + e + ")");
        return;
    }
    function read(error) {
        // Saved progress that cannot be read must not be overwritten by a fresh start's.
        if (error) { playInMemory("saved progress could not be read (" + error + ")"); return; }
        var restored = false;
        try { restored = restoreJournal(); } catch (e) { console.warn("fulcrum: the quick copy could not be read: " + e); }
        page.storage = quick ? "database" : "database only";
        _fulcrum_storage_loaded(1);
        if (restored) Module.fulcrumSync();
    }
    // The page read the database while the game's code came, under the one-tab lock
    // (index.html): its files are put in the folder as the browser-backed folder itself puts
    // them (folders first, each with its mode and time), and the database stays open for the
    // copies. Without that read, the folder reads the database now.
    var early = page.early && page.early.dir === dir && page.tab == "playing" && page.early.saves;
    if (!early) { FS.syncfs(true, read); return; }
    early.then(function(saves) {
        if (!saves) { FS.syncfs(true, read); return; }
        try {
            Object.keys(saves.entries).sort().forEach(function(path) {
                var entry = saves.entries[path];
                if (path.indexOf(dir + "/") != 0) return;  // not this folder's
                if (FS.isDir(entry.mode)) FS.mkdirTree(path, entry.mode);
                else if (FS.isFile(entry.mode)) FS.writeFile(path, entry.contents, { canOwn: true });
                else return;
                FS.chmod(path, entry.mode);
                FS.utime(path, entry.timestamp, entry.timestamp);
            });
        } catch (e) {
            read(e);
            return;
        }
        IDBFS.dbs[dir] = saves.db;
        read(null);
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
