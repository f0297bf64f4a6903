#pragma once
#include "platform/Math.h"
#include "platform/ui/UiComponent.h"

namespace Platform {

class GameObject;

// The rectangle of an interface object, placed by the usual anchor model inside its parent's
// rectangle. Coordinates are canvas units with the origin at the top-left and y down: anchor
// (0, 0) is the parent's top-left corner, (1, 1) its bottom-right; pivot (0, 0) is the
// rectangle's own top-left. The object's Transform scale (x, y) scales the rectangle and its
// subtree around the pivot; the Transform's child order is the drawing order. The Transform's
// position is not read: an interface object moves by its anchored position.
class RectTransform : public UiComponent {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};  // pivot's offset from its reference point between the anchors
    Vec2 sizeDelta{100, 100};  // size beyond the distance between the anchors

    // Offset of the top-left corner from anchorMin / of the bottom-right corner from anchorMax.
    // Setting one moves that corner only: the opposite corner stays where it is.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 offset);
    void SetOffsetMax(Vec2 offset);

    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent: anchors at its corners, zero offsets.
    void Stretch();

    Vec2 Size() const;        // in canvas units, before any scale
    Rect ScreenRect() const;  // final rectangle in screen pixels

    // The object's RectTransform, added if it has none.
    static RectTransform& Of(GameObject& object);

    Kind UiKind() const override { return Kind::Rect; }

protected:
    void Awake() override;
};

}  // namespace Platform
