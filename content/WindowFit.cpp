/*
 * Fits a window into the safe area by comparing the scale its tall and wide arrangements would
 * get. Frame and AddWide set it up while the window is built, Awake records the authored places,
 * and Fit then runs each frame. Apply moves rectangles only when the choice changes, while size,
 * position and scale are written every time.
 */
#include "content/WindowFit.h"

#include <algorithm>
#include <cstring>

#include "content/InterfaceLook.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"

using namespace Platform;

namespace Content {
namespace {

// Keeps one anchor point, and Put writes it as both minimum and maximum: a rectangle the wide
// arrangement moves must not be stretched between two anchors.
WindowFit::Place PlaceOf(RectTransform& rect) {
    return {Ref<RectTransform>(&rect), rect.anchorMin, rect.pivot, rect.anchoredPosition, rect.sizeDelta};
}

void Put(const WindowFit::Place& p) {
    RectTransform* rect = p.rect.Get();
    if (!rect) return;
    rect->SetAnchors(p.anchor, p.anchor);
    rect->pivot = p.pivot;
    rect->anchoredPosition = p.position;
    rect->sizeDelta = p.size;
}

}  // namespace

// The tighter side decides: 800 x 1200 into 600 x 1000 gives min(0.75, 0.83) = 0.75. The lower
// bound keeps the scale positive when the margins eat up all the room.
float WindowFit::ScaleFor(Vec2 size, Vec2 room) {
    if (size.x <= 0 || size.y <= 0) return 1;
    const float fit = std::min(room.x / size.x, room.y / size.y);
    return std::clamp(fit, 0.05f, 1.0f);
}

// Reads the root's size as the tall one, so that size must be set before this call.
Transform* WindowFit::Frame(Scene& scene, GameObject& root) {
    GameObject* frame = InterfaceLook::Fill(scene, &root.GetTransform(), "Frame");
    auto* fit = root.AddComponent<WindowFit>();
    fit->_frame.Reset(&RectTransform::Of(*frame));
    fit->_tallSize = RectTransform::Of(root).sizeDelta;
    return &frame->GetTransform();
}

// Call it after the named object has been built, since it is looked up at once, and before Awake,
// which records the authored places to return to.
void WindowFit::AddWide(const char* name, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    RectTransform* frame = _frame.Get();
    Transform* found = frame ? InterfaceLook::FindBelow(frame->GetTransform(), name) : nullptr;
    if (!found) {
        Log::Error(std::string("The wide arrangement of window \"") + Owner().Name() + "\" names no \"" + name + "\"");
        return;
    }
    _wide.push_back({Ref<RectTransform>(&RectTransform::Of(found->Owner())), anchor, pivot, position, size});
}

void WindowFit::Awake() {
    // Must precede the first Fit, which may already move these rectangles to their wide places.
    for (const Place& p : _wide)
        if (RectTransform* rect = p.rect.Get()) _tall.push_back(PlaceOf(*rect));
    _captured = true;
    Fit();
}

void WindowFit::LateUpdate() { Fit(); }

void WindowFit::Apply(bool wide) {
    if (wide == _isWide || !_captured) return;
    _isWide = wide;
    for (const Place& p : wide ? _wide : _tall) Put(p);
}

void WindowFit::Fit() {
    Canvas* canvas = Canvas::Main();
    RectTransform* frame = _frame.Get();
    if (!canvas || !frame) return;
    const Vec2 screen = canvas->Size();
    const SafeArea::Anchors safe = SafeArea::Current();
    const Vec2 room{screen.x * (safe.max.x - safe.min.x) - 2 * _margin,
                    screen.y * (safe.max.y - safe.min.y) - 2 * _margin};
    const float tall = ScaleFor(_tallSize, room);
    const bool canWiden = _wideSize.x > 0 && _wideSize.y > 0;
    // With tall at 0.8, wide must exceed 0.864. When both fit at full size, 1 is not above 1.08
    // and the tall one stays.
    const float wide = canWiden ? ScaleFor(_wideSize, room) : 0;
    // The wide arrangement only where it shows the content clearly larger: a screen near
    // square keeps the arrangement the window was authored in.
    const bool useWide = canWiden && wide > tall * 1.08f;
    Apply(useWide);
    _scale = useWide ? wide : tall;

    RectTransform& root = RectTransform::Of(Owner());
    root.sizeDelta = useWide ? _wideSize : _tallSize;
    // Centred in the safe area (a notch on one side moves it aside).
    root.anchoredPosition = {screen.x * ((safe.min.x + safe.max.x) * 0.5f - 0.5f),
                             screen.y * ((safe.min.y + safe.max.y) * 0.5f - 0.5f)};
    // The root keeps the unscaled size of the arrangement; only the frame and its content shrink.
    frame->GetTransform().SetLocalScale({_scale, _scale, 1});
}

}  // namespace Content
