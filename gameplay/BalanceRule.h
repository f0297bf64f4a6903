#pragma once

namespace Controllers {

enum class BalanceSide { Left, Right, Balance };

// The authored tilt settings of the balance rule.
struct TiltParameters {
    float deltaAngle = 0;  // one tilt step, degrees
    float minBorder = 0;   // moment difference from which the tilt is two steps
    float maxBorder = 0;   // above which it is three steps
};

struct BalanceVerdict {
    BalanceSide side = BalanceSide::Balance;
    int steps = 0;      // 0 balanced, else 1..3
    float angle = 0;    // target tilt about the depth axis; positive lowers the left arm
    bool win = false;   // both arms loaded and equal
};

// The balance rule of CheckBalance without the scene: from the two arm sums to the verdict, the
// tilt step and the target angle. Left sums are negated lever moments, so with negative lengths
// on the left arm both sums are non-negative.
class BalanceRule {
public:
    // Moment of one occupied arm stick, taken in integers as the game does.
    static int Moment(int length, int stackMass) { return length * stackMass; }

    // 1 below minBorder, 3 above maxBorder, 2 in between (a difference equal to a border gives 2).
    static int TiltStep(float difference, float minBorder, float maxBorder);

    static BalanceVerdict Judge(float left, float right, const TiltParameters& tilt);
};

}  // namespace Controllers
