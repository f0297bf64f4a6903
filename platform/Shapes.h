#pragma once
#include "platform/Math.h"

namespace Platform {

// A collider's volume placed in the world: a sphere or an oriented box. Colliders produce one
// each physics step; the overlap and ray tests below work on these alone.
struct WorldShape {
    enum class Kind { Sphere, Box };
    Kind kind = Kind::Sphere;
    Vec3 center{};
    float radius = 0;                                  // sphere
    Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // box: unit axes in world space
    Vec3 half{};                                       // box: half extents along those axes

    static WorldShape Sphere(Vec3 center, float radius);
    static WorldShape Box(Vec3 center, Quat rotation, Vec3 half);
    // Radius of a sphere about `center` that holds the whole shape (for cheap rejection).
    float BoundingRadius() const;
};

// Exact overlap of two closed volumes: touching counts.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

// Distance along a unit direction at which a ray from `origin` enters the shape. A ray that
// starts inside the shape does not hit it, so a camera inside a volume still sees past it.
bool RayEntry(const WorldShape& shape, Vec3 origin, Vec3 unitDirection, float& distance);

}  // namespace Platform
