/*
 * Decides whether two placed volumes overlap and where a ray first enters one, working only from
 * the WorldShape values passed in. The factories build those values with non-negative sizes and
 * box axes turned into world space; ShapesOverlap and RayEntry then choose a routine by shape
 * kind. No state is kept between calls, and a ray's distance is written only when the test returns
 * true.
 */
#include "platform/Shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform {
namespace {

// Compares squares to avoid a root: radii 1 and 2 with centres 3 apart give 9 <= 9, an overlap.
bool SphereSphere(const WorldShape& a, const WorldShape& b) {
    Vec3 d = a.center - b.center;
    float r = a.radius + b.radius;
    return Vec3::Dot(d, d) <= r * r;
}

bool SphereBox(const WorldShape& s, const WorldShape& box) {
    // Distance from the sphere's centre to the nearest point of the box, in the box's frame.
    Vec3 d = s.center - box.center;
    const float half[3] = {box.half.x, box.half.y, box.half.z};
    float outside = 0;
    for (int i = 0; i < 3; ++i) {
        float along = Vec3::Dot(d, box.axes[i]);
        float excess = std::fabs(along) - half[i];
        // Only the part beyond a face counts: half extent 1 and offset 3 add 4. A centre within
        // all three slabs leaves 0.
        if (excess > 0) outside += excess * excess;
    }
    return outside <= s.radius * s.radius;
}

// Separating axes: three face normals of each box and the nine edge-pair cross products.
bool BoxBox(const WorldShape& a, const WorldShape& b) {
    // Near-parallel edges give degenerate cross products; the small slack keeps those from
    // reporting a separation that is only rounding noise.
    constexpr float Slack = 1e-6f;
    const float ha[3] = {a.half.x, a.half.y, a.half.z};
    const float hb[3] = {b.half.x, b.half.y, b.half.z};
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Row i, column j relates a's axis i to b's axis j, so either box's extents can be
            // projected onto the other's axes.
            r[i][j] = Vec3::Dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::fabs(r[i][j]) + Slack;
        }
    Vec3 d = b.center - a.center;
    const float t[3] = {Vec3::Dot(d, a.axes[0]), Vec3::Dot(d, a.axes[1]), Vec3::Dot(d, a.axes[2])};

    for (int i = 0; i < 3; ++i) {
        float rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
        if (std::fabs(t[i]) > ha[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
        // t is measured along a's axes; column j of r turns it into the offset along b's axis j.
        float tb = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(tb) > ra + hb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
            float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            // The cross product is not normalised, but both sides of the test scale by its length,
            // so the comparison holds.
            float tl = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(tl) > ra + rb) return false;
        }
    }
    return true;
}

bool RaySphere(const WorldShape& s, Vec3 origin, Vec3 dir, float& distance) {
    Vec3 m = origin - s.center;
    float c = Vec3::Dot(m, m) - s.radius * s.radius;
    if (c <= 0) return false;  // starts inside (or on) the sphere
    float b = Vec3::Dot(m, dir);
    if (b > 0) return false;  // outside and pointing away
    // The quadratic's leading coefficient is taken as 1, hence the unit direction. Radius 2
    // centred 5 ahead: c = 21, b = -5, disc = 4, distance 3.
    float disc = b * b - c;
    if (disc < 0) return false;
    distance = std::max(0.0f, -b - std::sqrt(disc));
    return true;
}

bool RayBox(const WorldShape& box, Vec3 origin, Vec3 dir, float& distance) {
    Vec3 d = origin - box.center;
    const float half[3] = {box.half.x, box.half.y, box.half.z};
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        float o = Vec3::Dot(d, box.axes[i]);
        float v = Vec3::Dot(dir, box.axes[i]);
        if (std::fabs(o) > half[i]) inside = false;
        if (std::fabs(v) < 1e-12f) {
            if (std::fabs(o) > half[i]) return false;  // parallel to this slab and outside it
            continue;
        }
        // Each slab narrows the shared interval; half extent 1 approached from -5 at v = 1 gives 4
        // to 6. A negative v reverses the pair, hence the swap.
        float t1 = (-half[i] - o) / v, t2 = (half[i] - o) / v;
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    if (inside || leave < 0) return false;
    distance = std::max(0.0f, enter);
    return true;
}

}  // namespace

WorldShape WorldShape::Sphere(Vec3 center, float radius) {
    WorldShape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = std::fabs(radius);
    return s;
}

WorldShape WorldShape::Box(Vec3 center, Quat rotation, Vec3 half) {
    WorldShape s;
    s.kind = Kind::Box;
    s.center = center;
    s.axes[0] = rotation * Vec3{1, 0, 0};
    s.axes[1] = rotation * Vec3{0, 1, 0};
    s.axes[2] = rotation * Vec3{0, 0, 1};
    s.half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
    return s;
}

// A box's farthest points are its corners: half extents (1, 2, 2) give 3.
float WorldShape::BoundingRadius() const { return kind == Kind::Sphere ? radius : half.Length(); }

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
    using K = WorldShape::Kind;
    if (a.kind == K::Sphere && b.kind == K::Sphere) return SphereSphere(a, b);
    if (a.kind == K::Sphere) return SphereBox(a, b);
    // Overlap is symmetric, so the arguments are swapped to put the sphere first.
    if (b.kind == K::Sphere) return SphereBox(b, a);
    return BoxBox(a, b);
}

bool RayEntry(const WorldShape& shape, Vec3 origin, Vec3 unitDirection, float& distance) {
    return shape.kind == WorldShape::Kind::Sphere ? RaySphere(shape, origin, unitDirection, distance)
                                                  : RayBox(shape, origin, unitDirection, distance);
}

}  // namespace Platform
