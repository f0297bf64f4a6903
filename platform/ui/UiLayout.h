#pragma once
#include "platform/Math.h"

namespace Platform {

class Canvas;
class GameObject;

// Maps layout coordinates (canvas units, top-left origin, y down) to screen pixels. Every
// rectangle carries the space its own content lives in, so a scale set on an object's
// Transform shrinks or grows its whole subtree around its pivot.
struct UiSpace {
    Vec2 origin{};       // screen point of layout (0, 0)
    Vec2 scale{1, 1};    // screen pixels per layout unit
    Vec2 ToScreen(Vec2 p) const { return {origin.x + p.x * scale.x, origin.y + p.y * scale.y}; }
    Vec2 FromScreen(Vec2 p) const;  // a zero scale maps everything to 0
};

// One placed rectangle: its rect in layout units and the space of its content.
struct UiFrame {
    Rect rect;
    UiSpace space;
    Rect ScreenRect() const;  // normalised: a negative scale mirrors, never a negative size
};

// The anchor layout, in one place so hit tests, drawing and ScreenRect() always agree.
//
// A root canvas fills the screen. Any other object is placed inside its parent's rectangle by
// its RectTransform; an object without one fills its parent. The Transform's local position is
// not read: interface objects move by their anchored position.
class UiLayout {
public:
    static UiFrame Screen();                      // the screen in pixels, scale 1
    static UiFrame OfCanvas(const Canvas& canvas);
    static UiFrame Child(const UiFrame& parent, const GameObject& child);
    // Walks up to the outermost canvas (or the top of the hierarchy) and lays out down again.
    static UiFrame Of(const GameObject& object);
};

}  // namespace Platform
