#pragma once
#include <functional>
#include <string>

namespace App::Web {

// The persistent-data folder kept in the browser's database (IDBFS). It is read back once,
// before the game starts, and written back after every frame that saved and whenever the page
// is hidden or left, so progress survives reloads, closed tabs and browser restarts.
class WebStorage {
public:
    // Mounts the folder at `dir` and reads it back; `loaded` runs once that is done. A browser
    // that refuses its database (some private modes) still starts the game, which then keeps
    // its progress for this visit only.
    static void Mount(const std::string& dir, std::function<void()> loaded);
    // Starts writing the folder back. Writes do not overlap: asks made during one are served
    // by a single write after it. window.fulcrum.syncs counts the finished writes.
    static void Sync();
    // Runs when the page is left (pagehide), before the last write back: the game writes
    // what it still holds there.
    static void SetFlush(std::function<void()> flush);
};

}  // namespace App::Web
