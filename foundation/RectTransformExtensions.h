#pragma once

namespace Platform {
class RectTransform;
}

// Small helpers on interface rectangles.
class RectTransformExtensions {
public:
    // Moves the rectangle's right edge `right` units in from its right anchor (the horizontal
    // offset of that corner becomes -right); the left edge and the vertical offsets stay.
    static void SetRight(Platform::RectTransform& rt, float right);
};
