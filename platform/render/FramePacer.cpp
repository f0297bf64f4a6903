/*
 * Paces a loop against a deadline one frame ahead, using a clock and a sleeper that can be swapped
 * for others. Each wait also measures the clamped time since the previous one.
 */
#include "platform/render/FramePacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace Platform::Render {

namespace {

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SleepSeconds(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

}  // namespace

FramePacer::FramePacer(double targetFps) : FramePacer(targetFps, SteadySeconds, SleepSeconds) {}

FramePacer::FramePacer(double targetFps, Clock clock, Sleeper sleeper)
    : _fps(targetFps), _clock(std::move(clock)), _sleep(std::move(sleeper)) {}

void FramePacer::SetTargetFps(double fps) {
    _fps = fps;
    // A negative deadline makes the next wait start a new grid at the new period, without
    // sleeping.
    _deadline = -1;
}

double FramePacer::WaitForNextFrame() {
    double now = _clock();
    if (_fps > 0) {
        double period = 1.0 / _fps;
        if (_deadline < 0 || now - _deadline > period) {
            _deadline = now + period;  // first frame or a stall: start the grid afresh
        } else {
            if (_deadline > now) {
                _sleep(_deadline - now);
                now = _clock();
            }
            // Advancing from the old deadline keeps the grid: with period 0.02 and deadline 1.00,
            // arriving at 1.01 skips the sleep, and the next deadline is 1.02.
            _deadline += period;
        }
    }
    double delta = _last < 0 ? 0.0 : std::clamp(now - _last, 0.0, MaxDelta);
    _last = now;
    return delta;
}

}  // namespace Platform::Render
