/*
 * Builds the box's world shape from its object's current transform on each call.
 */
#include "platform/BoxCollider.h"

#include "platform/Transform.h"

namespace Platform {

WorldShape BoxCollider::Shape() const {
    const Transform& t = GetTransform();
    // Box is given half the scaled size: an edge of 2 under scale 3 passes 3.
    return WorldShape::Box(t.TransformPoint(center), t.Rotation(), Vec3::Scale(size, t.LossyScale()) * 0.5f);
}

}  // namespace Platform
