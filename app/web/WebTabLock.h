#pragma once
#include <functional>

namespace App::Web {

// One playing tab per browser profile. Every tab shares the browser's database, and the one that
// stored last would win silently, so only the tab holding the "fulcrum-play" Web Lock reads and
// writes it. A tab that finds the lock held shows the card "Fulcrum is open in another tab" with
// a "Play here" button; the button reloads that tab asking for the lock, and the playing tab,
// told on a broadcast channel, stores what it has, stops (no more writes, no more frames), lets
// the lock go and shows the same card. The new tab then reads the stored progress and plays.
// A browser without Web Locks plays as before, with a warning.
class WebTabLock {
public:
    // Runs `granted` once this tab holds the lock (at once when the browser has no locks).
    // `stop` runs when another tab takes over: after it, nothing of this tab may be written.
    static void Acquire(std::function<void()> granted, std::function<void()> stop);
};

}  // namespace App::Web
