#include <gtest/gtest.h>

#include "levels/PlankContact.h"

using Controllers::PlankContact;
using Controllers::PlankShape;
using Configs::LevelPoint;

namespace {
// A plank 8 long, 0.2 thick and 1 deep, its pivot at (0, 2).
constexpr PlankShape Plank{0.0f, 2.0f, 4.0f, 0.1f, 0.5f};
constexpr float Radius = 0.3f;

struct ContactCase {
    const char* name;
    float angle;
    LevelPoint centre;
    bool touches;
    float clearance;
};
}  // namespace

class PlankContactTable : public testing::TestWithParam<ContactCase> {};

TEST_P(PlankContactTable, BoxSphereOverlap) {
    const ContactCase c = GetParam();
    EXPECT_EQ(PlankContact::Touches(Plank, c.angle, c.centre, Radius), c.touches) << c.name;
    EXPECT_NEAR(PlankContact::Clearance(Plank, c.angle, c.centre, Radius), c.clearance, 1e-4f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlankContactTable,
    testing::Values(
        ContactCase{"centre inside the box", 0, {1, 2, 0}, true, -0.4f},
        ContactCase{"just under the bottom face", 0, {-3, 1.61f, 0}, true, -0.01f},
        ContactCase{"just clear of the bottom face", 0, {-3, 1.59f, 0}, false, 0.01f},
        ContactCase{"beyond the end", 0, {4.2f, 2, 0}, true, -0.1f},
        // The corner (4, 2.1) lies 0.5 from (4.3, 2.5): a box test by axes alone would say touched.
        ContactCase{"off the corner", 0, {4.3f, 2.5f, 0}, false, 0.2f},
        ContactCase{"in front of the depth", 0, {0, 2, -0.7f}, true, -0.1f},
        ContactCase{"behind the depth and above", 0, {0, 2.3f, 0.8f}, false, 0.06055f},
        // Lowering the left arm by 30 degrees brings it down onto a bomb below its end.
        ContactCase{"below the left end, level plank", 0, {-3.4f, 0.2f, 0}, false, 1.4f},
        ContactCase{"below the left end, left arm down", 30, {-3.4f, 0.2f, 0}, true, -0.25885f},
        ContactCase{"below the left end, right arm down", -30, {-3.4f, 0.2f, 0}, false, 2.85885f}));

TEST(LevelPlankContact, TurningThroughABombTouchesItEvenWhenBothEndsMiss) {
    // Just above the right arm: the level plank and the plank at 12 degrees touch it, the plank
    // at 18 degrees has swung past it and the one at -18 is far below it.
    const LevelPoint bomb{3.0f, 2.35f, 0};
    EXPECT_TRUE(PlankContact::Touches(Plank, 0, bomb, Radius));
    EXPECT_FALSE(PlankContact::Touches(Plank, 18, bomb, Radius));
    EXPECT_FALSE(PlankContact::Touches(Plank, -18, bomb, Radius));
    EXPECT_TRUE(PlankContact::TouchesWhileTurning(Plank, -18, 18, bomb, Radius));
    EXPECT_TRUE(PlankContact::TouchesWhileTurning(Plank, 18, -18, bomb, Radius));
    EXPECT_FALSE(PlankContact::TouchesWhileTurning(Plank, -18, -6, bomb, Radius));
}

TEST(LevelPlankContact, TurningSweepsOnlyUpToTheTarget) {
    // Below the left end: clear at 18 degrees, touched near 30, swung past again at 36.
    const LevelPoint bomb{-3.4f, 0.2f, 0};
    EXPECT_FALSE(PlankContact::TouchesWhileTurning(Plank, 0, 18, bomb, Radius));
    EXPECT_FALSE(PlankContact::Touches(Plank, 36, bomb, Radius));
    EXPECT_TRUE(PlankContact::TouchesWhileTurning(Plank, 0, 36, bomb, Radius));
    EXPECT_FALSE(PlankContact::TouchesWhileTurning(Plank, 0, 0, bomb, Radius));
}
