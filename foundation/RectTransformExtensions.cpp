/*
 * Sets a rectangle's right inset by rewriting only the x of its maximum offset.
 */
#include "foundation/RectTransformExtensions.h"

#include "platform/ui/RectTransform.h"

void RectTransformExtensions::SetRight(Platform::RectTransform& rt, float right) {
    Platform::Vec2 offset = rt.OffsetMax();
    offset.x = -right;
    rt.SetOffsetMax(offset);
}
