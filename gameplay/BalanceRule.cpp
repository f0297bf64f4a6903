/*
 * Compares two arm sums and turns their difference into a side, a number of tilt steps and a
 * signed angle.
 */
#include "gameplay/BalanceRule.h"

namespace Controllers {

int BalanceRule::TiltStep(float difference, float minBorder, float maxBorder) {
    if (difference > maxBorder) return 3;
    if (difference < minBorder) return 1;
    return 2;
}

BalanceVerdict BalanceRule::Judge(float left, float right, const TiltParameters& tilt) {
    BalanceVerdict verdict;
    if (left > right) {
        verdict.side = BalanceSide::Left;
        verdict.steps = TiltStep(left - right, tilt.minBorder, tilt.maxBorder);
        verdict.angle = static_cast<float>(verdict.steps) * tilt.deltaAngle;
    } else if (left < right) {
        verdict.side = BalanceSide::Right;
        verdict.steps = TiltStep(right - left, tilt.minBorder, tilt.maxBorder);
        // Left 3 and right 9 differ by 6; with borders 2 and 5 and a delta of 4, that is three
        // steps, or -12 degrees.
        verdict.angle = -static_cast<float>(verdict.steps) * tilt.deltaAngle;
    } else {
        verdict.side = BalanceSide::Balance;
    }
    // Two empty arms are equal as well, 0 against 0, but that is no win.
    verdict.win = left != 0 && right != 0 && verdict.side == BalanceSide::Balance;
    return verdict;
}

}  // namespace Controllers
