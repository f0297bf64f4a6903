/*
 * Builds the world sphere from the current transform on each call; a scale of (1, -3, 2) triples
 * the radius.
 */
#include "platform/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/Transform.h"

namespace Platform {

WorldShape SphereCollider::Shape() const {
    const Transform& t = GetTransform();
    Vec3 s = t.LossyScale();
    float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return WorldShape::Sphere(t.TransformPoint(center), radius * scale);
}

}  // namespace Platform
