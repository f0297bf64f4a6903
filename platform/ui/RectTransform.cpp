/*
 * Converts between the stored form of a rectangle (position, size and pivot) and the offsets of
 * its corners, and asks UiLayout for the final size and screen rectangle. Offsets are not stored,
 * so setting one rewrites sizeDelta and anchoredPosition together.
 */
#include "platform/ui/RectTransform.h"

#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/ui/UiLayout.h"

namespace Platform {

Vec2 RectTransform::OffsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::OffsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vec2 offset) {
    const Vec2 move = offset - OffsetMin();
    sizeDelta = sizeDelta - move;
    // With pivot 0.5, moving the top-left corner 20 to the right shrinks the width by 20 and
    // shifts the pivot by 10, which leaves the right edge in place.
    anchoredPosition = anchoredPosition + Vec2{move.x * (1 - pivot.x), move.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMax(Vec2 offset) {
    const Vec2 move = offset - OffsetMax();
    sizeDelta = sizeDelta + move;
    // The size grows by the whole move, and the pivot follows by its own fraction, so the top-left
    // corner stays.
    anchoredPosition = anchoredPosition + Vec2{move.x * pivot.x, move.y * pivot.y};
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

Vec2 RectTransform::Size() const {
    const Rect r = UiLayout::Of(Owner()).rect;
    return {r.width, r.height};
}

Rect RectTransform::ScreenRect() const { return UiLayout::Of(Owner()).ScreenRect(); }

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return *object.AddComponent<RectTransform>();
}

void RectTransform::Awake() {
    // Interface objects live on the interface layer unless their builder chose another, so
    // "is the pointer over the interface" checks by layer see them.
    if (Owner().Layer() == Layers::Default) Owner().SetLayer(Layers::UI);
}

}  // namespace Platform
