#pragma once
#include <cstdint>
#include <vector>

namespace Platform {

// The device's vibrator. On desktop there is none: calls are counted and do nothing, so
// tests and the driver can see them. The web build forwards to the browser.
class Vibrator {
public:
    static bool HasVibrator();
    static bool IsAndroid();  // the game runs on an Android device (a phone's browser counts)
    static void Vibrate(std::int64_t milliseconds);
    static void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
    static void Cancel();

    // What reached the device since start (or the last reset).
    static int VibrateCount();
    static int CancelCount();
    static std::int64_t LastDuration();
    static void ResetCounts();
};

}  // namespace Platform
