#pragma once
#include <functional>

namespace Platform::Render {

// Holds a loop to a target frame rate by sleeping out the rest of each frame. Deadlines
// follow a fixed grid so short sleeps and jitter average out; after a stall (a slow frame,
// a dragged window) the grid restarts from now instead of racing to catch up.
class FramePacer {
public:
    using Clock = std::function<double()>;         // seconds, monotonic
    using Sleeper = std::function<void(double)>;   // sleeps about this many seconds

    explicit FramePacer(double targetFps = 60.0);
    FramePacer(double targetFps, Clock clock, Sleeper sleeper);

    void SetTargetFps(double fps);  // values <= 0 mean no waiting
    double TargetFps() const { return _fps; }

    // Waits until the next frame is due; returns the seconds since the previous call, at most
    // MaxDelta so one long stall does not throw the game far ahead.
    double WaitForNextFrame();

    static constexpr double MaxDelta = 0.1;

private:
    double _fps;
    Clock _clock;
    Sleeper _sleep;
    double _deadline = -1;
    double _last = -1;
};

}  // namespace Platform::Render
