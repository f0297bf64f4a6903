/*
 * Passes vibration requests to the platform, dropping the three kinds of Vibrate while the
 * player's setting is off.
 */
#include "foundation/Vibration.h"

#include "platform/services/Vibrator.h"

namespace {
// The device's default pulse when no length is given.
constexpr std::int64_t DefaultPulseMs = 400;
}

void Vibration::Vibrate() {
    if (VibrationEnable) Platform::Vibrator::Vibrate(DefaultPulseMs);
}

void Vibration::Vibrate(std::int64_t milliseconds) {
    if (VibrationEnable) Platform::Vibrator::Vibrate(milliseconds);
}

void Vibration::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    if (VibrationEnable) Platform::Vibrator::Vibrate(pattern, repeat);
}

// Not gated by the setting, so a pattern still running when the player switches vibration off can
// be stopped.
void Vibration::Cancel() { Platform::Vibrator::Cancel(); }
bool Vibration::HasVibrator() { return Platform::Vibrator::HasVibrator(); }
bool Vibration::isAndroid() { return Platform::Vibrator::IsAndroid(); }
