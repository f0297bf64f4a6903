/*
 * Places interface objects by working from the outside in. A frame starts as the screen, is
 * re-expressed in canvas units when a canvas governs the object, and then passes through Child for
 * each level down to the object asked for. Rectangles at all these levels share one coordinate
 * system. Scales travel separately in the frame's space and reach the rectangle only when
 * ScreenRect converts it to pixels.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Platform {
namespace {

float Inverse(float p, float origin, float scale) { return scale != 0 ? (p - origin) / scale : 0; }

// What an object without a RectTransform does: fill its parent.
struct Placement {
    Vec2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, anchoredPosition{}, sizeDelta{};
};

Placement PlacementOf(const GameObject& o) {
    Placement p;
    if (const auto* rt = o.GetComponent<RectTransform>())
        p = {rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition, rt->sizeDelta};
    return p;
}

}  // namespace

Vec2 UiSpace::FromScreen(Vec2 p) const { return {Inverse(p.x, origin.x, scale.x), Inverse(p.y, origin.y, scale.y)}; }

Rect UiFrame::ScreenRect() const {
    // A negative scale swaps the corners: with scale -1 and origin 0, x from 10 to 30 maps to -10
    // and -30, giving a left edge of -30 and a width of 20.
    const Vec2 a = space.ToScreen({rect.x, rect.y});
    const Vec2 b = space.ToScreen({rect.x + rect.width, rect.y + rect.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

UiFrame UiLayout::Screen() {
    UiFrame f;
    if (Engine::Exists()) {
        const ScreenState& s = Engine::Current().Screen();
        f.rect = {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
    } else {
        f.rect = {0, 0, 1080, 1920};
    }
    return f;
}

UiFrame UiLayout::OfCanvas(const Canvas& canvas) {
    UiFrame f = Screen();
    const float s = canvas.ScaleFactor();
    f.rect.width /= s;
    f.rect.height /= s;
    f.space.scale = {s, s};
    return f;
}

UiFrame UiLayout::Child(const UiFrame& parent, const GameObject& child) {
    const Placement p = PlacementOf(child);
    const Rect& r = parent.rect;
    const Vec2 a0{r.x + p.anchorMin.x * r.width, r.y + p.anchorMin.y * r.height};
    const Vec2 a1{r.x + p.anchorMax.x * r.width, r.y + p.anchorMax.y * r.height};
    // In a parent 100 wide at x 0, anchors 0 to 1 with a sizeDelta of -20 give a width of 80; a
    // pivot of 0.5 then lies at 50 and the left edge at 10.
    const Vec2 size{a1.x - a0.x + p.sizeDelta.x, a1.y - a0.y + p.sizeDelta.y};
    const Vec2 at{a0.x + (a1.x - a0.x) * p.pivot.x + p.anchoredPosition.x,
                  a0.y + (a1.y - a0.y) * p.pivot.y + p.anchoredPosition.y};

    UiFrame f;
    f.rect = {at.x - p.pivot.x * size.x, at.y - p.pivot.y * size.y, size.x, size.y};
    // The object's own scale works around its pivot, on top of every scale above it.
    const Vec3 k = child.GetTransform().LocalScale();
    const UiSpace& ps = parent.space;
    // Shifting the origin keeps the pivot on its screen point. With parent origin 0 and scale 2, a
    // pivot at 50 shows at 100; an own scale of 0.5 makes the origin 50 and the scale 1, and 50 +
    // 50 is 100 again.
    f.space.origin = {ps.origin.x + at.x * ps.scale.x * (1 - k.x), ps.origin.y + at.y * ps.scale.y * (1 - k.y)};
    f.space.scale = {ps.scale.x * k.x, ps.scale.y * k.y};
    return f;
}

UiFrame UiLayout::Of(const GameObject& object) {
    // The object first, its outermost ancestor last. Kept between calls (nothing here calls
    // back in), so asking for a layout every frame takes no memory.
    static thread_local std::vector<const GameObject*> chain;
    chain.clear();
    std::size_t canvasAt = 0;
    bool underCanvas = false;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        chain.push_back(&t->Owner());
        if (t->Owner().GetComponent<Canvas>()) {
            canvasAt = chain.size() - 1;
            underCanvas = true;
        }
    }
    UiFrame frame;
    std::size_t i = chain.size();
    if (underCanvas) {
        frame = OfCanvas(*chain[canvasAt]->GetComponent<Canvas>());
        // The loop below decrements before use, so it starts with the canvas's child and the
        // canvas's own RectTransform is not applied.
        i = canvasAt;
    } else {
        frame = Screen();
    }
    while (i-- > 0) frame = Child(frame, *chain[i]);
    return frame;
}

}  // namespace Platform
