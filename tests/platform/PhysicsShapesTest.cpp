/*
 * Checks the geometry under the physics: overlap of boxes and spheres, the world shape a collider
 * reports, and where a ray enters a shape. The plank tests tilt a real collider and compare the
 * outcome with hand-made tables, while the random test compares ShapesOverlap with a slower
 * reference built from corners and edges. Shapes are asked for anew after each change of a
 * transform, because a WorldShape is a plain value that does not follow its object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "content/PlankGeometry.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/Shapes.h"
#include "platform/SphereCollider.h"

using namespace Platform;
using Content::PlankGeometry;

namespace {

struct PlankScene : ::testing::Test {
    Engine engine;
    Scene& scene = engine.GetScene();
    // Declared ahead of the plank, and the constructor puts the plank exactly here, so offsets in
    // the tables can be added straight to it.
    const Vec3 pivot{PlankGeometry::PlankOffsetX, PlankGeometry::PivotHeight, 0};
    GameObject* plank = scene.CreateObject("Plank");
    BoxCollider* body = plank->AddComponent<BoxCollider>();

    PlankScene() {
        plank->GetTransform().SetPosition(pivot);
        // The geometry constants are half extents, while a BoxCollider takes full sizes, hence the
        // doubling.
        body->size = {2 * PlankGeometry::HalfLength, 2 * PlankGeometry::HalfThickness, 2 * PlankGeometry::HalfDepth};
    }
    void Tilt(float degrees) { plank->GetTransform().SetLocalEulerAngles({0, 0, degrees}); }
};

// Positions are relative to the pivot, in the plank's plane. A positive tilt lowers the left arm.
struct BombCase {
    const char* where;
    Vec2 offset;
    float tilt;
    bool touches;
};

TEST_F(PlankScene, TiltedPlankTouchesBombsExactlyWhereItsBoxReaches) {
    // At x -3 the plank's centre line lies at -3 * tan(tilt): about -0.32 at 6 degrees, -0.64 at
    // 12 and -0.97 at 18. A bomb at y -0.9 is therefore about 0.58 from the line at 6 degrees, out
    // of reach, but only 0.26 at 12, where it touches. Changing the plank's thickness or the
    // bomb's radius can move these outcomes.
    const BombCase cases[] = {
        {"just under the left arm", {-3.0f, -0.6f}, 6, true},
        {"just under the left arm", {-3.0f, -0.6f}, 12, true},
        {"just under the left arm", {-3.0f, -0.6f}, -6, false},
        {"lower under the left arm", {-3.0f, -0.9f}, 6, false},
        {"lower under the left arm", {-3.0f, -0.9f}, 12, true},
        {"lower under the left arm", {-3.0f, -0.9f}, 18, true},
        {"deep under the left arm", {-3.0f, -1.2f}, 6, false},
        {"deep under the left arm", {-3.0f, -1.2f}, 12, false},
        {"deep under the left arm", {-3.0f, -1.2f}, 18, true},
        // Beside the lowered corner: each axis alone is within reach, the corner is not.
        {"off the left corner", {-3.689f, -1.162f}, 6, false},
        {"off the left corner", {-3.689f, -1.162f}, 12, false},
        {"off the left corner", {-3.689f, -1.162f}, 18, true},
        // Inside the tilted plank's axis-aligned bounds but well above its lowered arm.
        {"above the lowered left end", {-3.2f, 0.9f}, 18, false},
        {"above the raised left end", {-3.2f, 0.9f}, -12, true},
        {"under the right arm", {3.0f, -0.9f}, 18, false},
        {"under the right arm", {3.0f, -0.9f}, -12, true},
        {"under the pivot", {0, -0.45f}, 0, false},
        {"under the pivot", {0, -0.45f}, 18, false},
    };
    GameObject* bomb = scene.CreateObject("Bomb");
    auto* volume = bomb->AddComponent<SphereCollider>();
    volume->isTrigger = true;
    volume->radius = PlankGeometry::BombRadius;
    for (const BombCase& c : cases) {
        Tilt(c.tilt);
        bomb->GetTransform().SetPosition(pivot + Vec3{c.offset.x, c.offset.y, 0});
        EXPECT_EQ(ShapesOverlap(body->Shape(), volume->Shape()), c.touches) << c.where << " at " << c.tilt << " degrees";
        EXPECT_EQ(ShapesOverlap(volume->Shape(), body->Shape()), c.touches) << "order of the pair must not matter";
    }
}

TEST_F(PlankScene, TiltedPlankReachesTheGroundBoxOnlyFromTheSecondStep) {
    // Ground block under the left end, top face 0.7 below the pivot.
    GameObject* ground = scene.CreateObject("Ground");
    auto* block = ground->AddComponent<BoxCollider>();
    block->size = {2, 1, 1.2f};
    // The block is 1 high and centred 1.2 below the pivot, so its top is at -0.7. It covers x -4.2
    // to -2.2, under the left arm.
    ground->GetTransform().SetPosition(pivot + Vec3{-3.2f, -1.2f, 0});
    // Tilts go up in steps of 6 degrees; the last entry tilts the other way and lifts the left arm
    // off the block.
    const std::pair<float, bool> cases[] = {{0, false}, {6, false}, {12, true}, {18, true}, {-18, false}};
    for (auto [tilt, touches] : cases) {
        Tilt(tilt);
        EXPECT_EQ(ShapesOverlap(body->Shape(), block->Shape()), touches) << tilt << " degrees";
    }
}

// An independent answer for two boxes: convex solids meet exactly when a corner of one lies in
// the other or an edge of one passes through the other.
struct BoxRef {
    WorldShape box;
    // The three low bits of i choose the side on each axis. Corner 5, binary 101, is at +x, -y,
    // +z. The edge table in ReferenceOverlap relies on this numbering.
    Vec3 Corner(int i) const {
        Vec3 p = box.center;
        p += box.axes[0] * (i & 1 ? box.half.x : -box.half.x);
        p += box.axes[1] * (i & 2 ? box.half.y : -box.half.y);
        p += box.axes[2] * (i & 4 ? box.half.z : -box.half.z);
        return p;
    }
    // Measures the point along each of the box's own axes, so a turned box needs no special case.
    // A point exactly on a face counts as inside.
    bool Contains(Vec3 p) const {
        Vec3 d = p - box.center;
        return std::fabs(Vec3::Dot(d, box.axes[0])) <= box.half.x && std::fabs(Vec3::Dot(d, box.axes[1])) <= box.half.y &&
               std::fabs(Vec3::Dot(d, box.axes[2])) <= box.half.z;
    }
    // Clips the segment p + t * (q - p), with t from 0 to 1, against the pair of faces on each
    // axis; something must be left after all three. With a half size of 1, a start at -3 and a
    // movement of 4, the part kept runs from t 0.5 to 1.
    bool SegmentMeets(Vec3 p, Vec3 q) const {
        float lo = 0, hi = 1;
        const float half[3] = {box.half.x, box.half.y, box.half.z};
        for (int i = 0; i < 3; ++i) {
            float o = Vec3::Dot(p - box.center, box.axes[i]);
            float v = Vec3::Dot(q - p, box.axes[i]);
            // A segment parallel to these faces can't be clipped by dividing by v. It is either
            // outside them for its whole length or not limited by them.
            if (std::fabs(v) < 1e-9f) {
                if (std::fabs(o) > half[i]) return false;
                continue;
            }
            float t1 = (-half[i] - o) / v, t2 = (half[i] - o) / v;
            if (t1 > t2) std::swap(t1, t2);
            lo = std::max(lo, t1);
            hi = std::min(hi, t2);
            if (lo > hi) return false;
        }
        return true;
    }
};

bool ReferenceOverlap(const WorldShape& a, const WorldShape& b) {
    const BoxRef ra{a}, rb{b};
    // Each pair of corner numbers differs in a single bit, so it joins two corners along one axis:
    // 2 and 6 differ only in z. The rows hold four edges for each axis.
    static const int Edges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                     {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    // Corners settle many pairs early, including a box wholly inside the other. Both directions
    // are asked, since either box may be the one that pokes into the other.
    for (int i = 0; i < 8; ++i)
        if (rb.Contains(ra.Corner(i)) || ra.Contains(rb.Corner(i))) return true;
    for (const auto& e : Edges)
        if (rb.SegmentMeets(ra.Corner(e[0]), ra.Corner(e[1])) || ra.SegmentMeets(rb.Corner(e[0]), rb.Corner(e[1])))
            return true;
    return false;
}

TEST(BoxOverlap, AgreesWithCornerAndEdgeReferenceOnRandomPairs) {
    // A fixed seed gives the same pairs on each run of the same build, so a reported pair number
    // can be found again.
    std::uint32_t state = 12345;
    auto next = [&state](float lo, float hi) {
        // The unsigned product wraps at 32 bits by design. The shift keeps the upper 24 bits,
        // which a float holds exactly, and dividing by 2^24 brings them into 0 up to 1.
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    auto randomBox = [&] {
        Quat q = Quat::Euler(next(0, 360), next(0, 360), next(0, 360));
        return WorldShape::Box({next(-2, 2), next(-2, 2), next(-2, 2)}, q,
                               {next(0.05f, 1.5f), next(0.05f, 1.5f), next(0.05f, 1.5f)});
    };
    int meeting = 0, apart = 0, compared = 0;
    for (int i = 0; i < 4000; ++i) {
        WorldShape a = randomBox(), b = randomBox();
        // Skip pairs that only graze: there the answer hangs on rounding.
        WorldShape grown = b, shrunk = b;
        // Only b changes size, by 0.2 percent each way: a half size of 1 becomes 1.002 and 0.998.
        // If the reference changes its answer between the two, the pair is too close to call.
        grown.half = b.half * 1.002f;
        shrunk.half = b.half * 0.998f;
        if (ReferenceOverlap(a, grown) != ReferenceOverlap(a, shrunk)) continue;
        ++compared;
        bool expected = ReferenceOverlap(a, b);
        (expected ? meeting : apart)++;
        ASSERT_EQ(ShapesOverlap(a, b), expected) << "pair " << i;
    }
    // Guards against a hollow pass: both outcomes must be well represented, and at most 99 of the
    // 4000 pairs may have been skipped.
    EXPECT_GT(meeting, 500);
    EXPECT_GT(apart, 500);
    EXPECT_GT(compared, 3900);
}

TEST(BoxOverlap, SkewBarsSeparatedOnlyByTheirEdgeAxis) {
    // A bar along x and a bar along y, each turned 45 degrees about its own length so that no
    // face is flat to z: only x cross y, the direction between the two bars, can part them.
    // Seen along z each bar's diamond reaches 0.1 * sqrt(2) from its centre.
    WorldShape alongX = WorldShape::Box({0, 0, 0}, Quat::Euler(45, 0, 0), {2, 0.1f, 0.1f});
    // The two reaches add up to 0.2 * sqrt(2), about 0.283, so a gap of 0.30 leaves the bars apart
    // and 0.27 makes them meet.
    for (auto [gap, meet] : {std::pair{0.30f, false}, std::pair{0.27f, true}}) {
        WorldShape alongY = WorldShape::Box({0, 0, gap}, Quat::Euler(0, 45, 0), {0.1f, 2, 0.1f});
        EXPECT_EQ(ReferenceOverlap(alongX, alongY), meet) << gap;
        EXPECT_EQ(ShapesOverlap(alongX, alongY), meet) << gap;
        EXPECT_EQ(ShapesOverlap(alongY, alongX), meet) << gap;
    }
}

TEST(ColliderShape, FollowsTheObjectsPlacementRotationAndScale) {
    Engine engine;
    Scene& scene = engine.GetScene();
    GameObject* parent = scene.CreateObject("parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    parent->GetTransform().SetLocalEulerAngles({0, 0, 90});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    GameObject* child = scene.CreateObject("child", &parent->GetTransform());
    child->GetTransform().SetLocalPosition({1, 0, 0});

    auto* box = child->AddComponent<BoxCollider>();
    box->size = {1, 2, 3};
    box->center = {0, 0.5f, 0};
    // The half extents are half the size times the parent's scale of 2, so they come out as 1, 2
    // and 3 again.
    WorldShape b = box->Shape();
    EXPECT_NEAR(b.center.x, 10 - 1, 1e-5f);  // (1, 0.5) scaled by 2 and turned a quarter left
    EXPECT_NEAR(b.center.y, 2, 1e-5f);
    EXPECT_NEAR(b.half.x, 1, 1e-5f);
    EXPECT_NEAR(b.half.y, 2, 1e-5f);
    EXPECT_NEAR(b.half.z, 3, 1e-5f);
    EXPECT_NEAR(b.axes[0].y, 1, 1e-5f) << "the box's x axis is turned onto world y";

    // Together with the parent's scale this gives 2, 6 and 1. A sphere can't be stretched
    // unevenly, so the factor 6 is used and the radius becomes 3.
    child->GetTransform().SetLocalScale({1, 3, 0.5f});
    auto* ball = child->AddComponent<SphereCollider>();
    ball->radius = 0.5f;
    EXPECT_NEAR(ball->Shape().radius, 0.5f * 6, 1e-5f) << "radius follows the largest scale factor";
}

TEST(RayEntry, MeetsTurnedBoxAtItsCornerAndPassesOverShapesItStartsIn) {
    WorldShape diamond = WorldShape::Box({0, 0, 10}, Quat::Euler(0, 45, 0), {1, 1, 1});
    float d = 0;
    // The box is centred at z 10 and its turned corner reaches sqrt(2) towards the ray, so the
    // entry is at about 8.59.
    ASSERT_TRUE(RayEntry(diamond, {0, 0, 0}, {0, 0, 1}, d));
    EXPECT_NEAR(d, 10 - std::sqrt(2.0f), 1e-4f);
    EXPECT_FALSE(RayEntry(diamond, {0, 0, 0}, {0, 0, -1}, d)) << "behind the origin";
    EXPECT_FALSE(RayEntry(diamond, {0, 1.5f, 0}, {0, 0, 1}, d)) << "passes above";
    EXPECT_FALSE(RayEntry(diamond, {0, 0, 10}, {0, 0, 1}, d)) << "starts inside";

    WorldShape ball = WorldShape::Sphere({0, 0, 5}, 1);
    ASSERT_TRUE(RayEntry(ball, {0, 0, 0}, {0, 0, 1}, d));
    EXPECT_NEAR(d, 4, 1e-5f);
    EXPECT_FALSE(RayEntry(ball, {0, 0, 5}, {0, 0, 1}, d)) << "starts inside";
    // The ball's radius is 1, so a ray 1.01 above its centre just misses.
    EXPECT_FALSE(RayEntry(ball, {0, 1.01f, 0}, {0, 0, 1}, d));
}

}  // namespace
