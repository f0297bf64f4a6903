/*
 * Checks the easing curves as plain functions from time to progress, with no engine involved. One
 * test walks a table of curves and compares the two ends, the middle and points just inside the
 * ends; the other samples OutSine for steady growth.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/TweenEase.h"

using namespace Platform;

namespace {
struct Curve {
    Ease ease;
    const char* name;
    float middle;  // the value at t = 0.5
};

// The middles follow from the formulas at 0.5: InQuad gives 0.5 * 0.5 = 0.25, and OutQuad mirrors
// it as 1 - 0.25 = 0.75. InBack is below 0 there and OutBack above 1, so clamping results to the
// range 0 to 1 would fail.
const Curve curves[] = {
    {Ease::Linear, "Linear", 0.5f},
    {Ease::InSine, "InSine", 1 - std::sqrt(0.5f)},
    {Ease::OutSine, "OutSine", std::sqrt(0.5f)},
    {Ease::InOutSine, "InOutSine", 0.5f},
    {Ease::InQuad, "InQuad", 0.25f},
    {Ease::OutQuad, "OutQuad", 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.5f},
    {Ease::InCubic, "InCubic", 0.125f},
    {Ease::OutCubic, "OutCubic", 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.5f},
    {Ease::InBack, "InBack", -0.0876975f},
    {Ease::OutBack, "OutBack", 1.0876975f},
    {Ease::InOutBack, "InOutBack", 0.5f},
    {Ease::OutBounce, "OutBounce", 0.765625f},
    {Ease::OutElastic, "OutElastic", 1.015625f},
};
}  // namespace

TEST(TweenEase, EveryCurveRunsFromZeroToOneThroughItsKnownMiddle) {
    for (const Curve& c : curves) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EaseValue(c.ease, 0), 0.0f);
        EXPECT_EQ(EaseValue(c.ease, 1), 1.0f);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.middle, 1e-5f);
        // No jump at either end: the pinned ends agree with the curve next to them.
        EXPECT_NEAR(EaseValue(c.ease, 1e-3f), 0, 0.02f);
        EXPECT_NEAR(EaseValue(c.ease, 1 - 1e-3f), 1, 0.02f);
    }
}

TEST(TweenEase, OutSineRisesSteadilyWithoutOvershoot) {
    float previous = 0;
    for (int i = 1; i <= 100; ++i) {
        const float v = EaseValue(Ease::OutSine, i / 100.0f);
        EXPECT_GT(v, previous);
        EXPECT_LE(v, 1.0f);
        previous = v;
    }
}
