#include <gtest/gtest.h>

#include <cmath>

#include "content/DangerArc.h"
#include "content/PlankGeometry.h"

using Content::DangerArc;
using G = Content::PlankGeometry;

namespace {

DangerArc::Touch TouchOf(Platform::Vec2 bomb) {
    return DangerArc::TouchAngles({0, G::PivotHeight}, bomb, G::BombRadius, G::HalfLength, G::HalfThickness);
}

// How far the board (its centre line thickened by its half thickness) stays from the bomb's
// ball at a tilt: negative when they overlap. Worked out independently of the scan.
float GapAt(Platform::Vec2 bomb, float degrees) {
    const float a = degrees * 0.017453292f;
    const float along = (bomb.x * std::cos(a) + (bomb.y - G::PivotHeight) * std::sin(a));
    const float clamped = std::fmax(-G::HalfLength, std::fmin(G::HalfLength, along));
    const float px = clamped * std::cos(a), py = G::PivotHeight + clamped * std::sin(a);
    return std::hypot(bomb.x - px, bomb.y - py) - G::HalfThickness - G::BombRadius;
}

}  // namespace

// Where the band starts is where the plank first touches the bomb: one step of the scan short
// of it the board is still clear, at it the two meet; a bomb out of reach has no band.
TEST(DangerArcTest, TheBandStartsWhereThePlankFirstTouchesTheBomb) {
    struct Case {
        const char* name;
        Platform::Vec2 bomb;
        bool found;
        float sign;  // of the first touching angle
    } cases[] = {
        {"under the right end", {3.3f, 0.9f}, true, -1},
        {"under the left end", {-3.0f, 1.0f}, true, 1},
        {"over the right end", {3.2f, 2.3f}, true, 1},
        {"far below", {0.5f, -4.0f}, false, 0},
        {"beyond the tip", {6.0f, 1.6f}, false, 0},
    };
    for (const Case& c : cases) {
        const DangerArc::Touch t = TouchOf(c.bomb);
        EXPECT_EQ(t.found, c.found) << c.name;
        if (!t.found || !c.found) continue;
        EXPECT_GT(t.first * c.sign, 0) << c.name << ": " << t.first;
        EXPECT_LE(GapAt(c.bomb, t.first), 0.02f) << c.name << ": touching at " << t.first;
        const float before = t.first - c.sign * 0.5f;
        EXPECT_GT(GapAt(c.bomb, before), 0.0f) << c.name << ": already touching at " << before;
        EXPECT_GE(std::fabs(t.last), std::fabs(t.first)) << c.name;
    }
}
