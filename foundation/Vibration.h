#pragma once
#include <cstdint>
#include <vector>

#include "platform/EngineValue.h"

// The device vibration service, gated by the player's vibration setting (the current engine's).
class Vibration {
public:
    static inline Platform::EngineValue<bool> VibrationEnable{false};

    static void Vibrate();
    static void Vibrate(std::int64_t milliseconds);
    static void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
    static void Cancel();
    // Answered by the platform: a desktop has no vibrator and is no Android device.
    static bool HasVibrator();
    static bool isAndroid();
};
