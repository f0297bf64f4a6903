#pragma once

namespace Platform {

// Easing curves of tweens: how far along the way a tween is at a fraction of its time.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

// What a tween uses when nobody chose an easing ("default easing" in the game's timings).
constexpr Ease DefaultEase = Ease::OutQuad;

// The eased fraction for a time fraction t in [0, 1]. Exactly 0 at 0 and 1 at 1, so every
// tween starts where it was and ends on its target; Back and Elastic overshoot in between.
float EaseValue(Ease ease, float t);

}  // namespace Platform
