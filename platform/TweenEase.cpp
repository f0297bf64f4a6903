/*
 * Maps a time fraction to an eased fraction: EaseValue settles both ends itself and hands only the
 * values between them to Curve, which picks the formula. Nothing keeps state between calls.
 */
#include "platform/TweenEase.h"

#include <cmath>

#include "platform/Math.h"

namespace Platform {
namespace {
// How far the Back curves overrun: with this value OutBack peaks at about 1.1, near t = 0.58,
// before settling on 1.
constexpr float BackOvershoot = 1.70158f;

float OutBounce(float t) {
    // n is d squared, so neighbouring arcs meet at 1: at t = 1/d the first gives n/(d*d) = 1 and
    // the second 0.25 + 0.75. Changing one constant alone makes the bounce jump.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Curve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * Pi / 2);
        case Ease::OutSine: return std::sin(t * Pi / 2);
        case Ease::InOutSine: return -(std::cos(Pi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InBack: return (BackOvershoot + 1) * t * t * t - BackOvershoot * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (BackOvershoot + 1) * u * u * u + BackOvershoot * u * u;
        }
        case Ease::InOutBack: {
            constexpr float c = BackOvershoot * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
        }
        case Ease::OutBounce: return OutBounce(t);
        case Ease::OutElastic: {
            constexpr float period = 2 * Pi / 3;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * period) + 1;
        }
    }
    // Reached only by a value outside the enumerators, which then plays as linear.
    return t;
}
}  // namespace

float EaseValue(Ease ease, float t) {
    // Some curves miss their ends by float noise (Elastic by far more); pin them.
    if (t <= 0) return 0;
    // OutElastic would end near 1.0005, as 2^-10 * sin(30 degrees) is left over.
    if (t >= 1) return 1;
    return Curve(ease, t);
}

}  // namespace Platform
