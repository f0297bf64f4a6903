/*
 * Turns the screen size into a canvas scale, and keeps CanvasSystem's list of canvases in step
 * with which ones are enabled. Sizes are asked of UiLayout on each call, so nothing here has to be
 * refreshed when the screen changes.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/CanvasSystem.h"

namespace Platform {

float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference, float match) {
    // A zero-sized screen (a minimised window) or reference would give infinities; keep 1.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    // On a log scale opposite ratios cancel out: 2160x960 against 1080x1920 gives logs of 1 and
    // -1, so a match of 0.5 yields exp2(0) = 1, where a plain average of 2 and 0.5 would give
    // 1.25.
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float Canvas::ScaleFactor() const {
    const UiFrame screen = UiLayout::Screen();
    return ScaleFactorFor({screen.rect.width, screen.rect.height}, referenceResolution, matchWidthOrHeight);
}

Vec2 Canvas::Size() const {
    const Rect r = UiLayout::OfCanvas(*this).rect;
    return {r.width, r.height};
}

bool Canvas::IsRootCanvas() const {
    // The walk starts at the parent, so the canvas does not count itself.
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (t->Owner().GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::Main() {
    if (!Engine::Exists()) return nullptr;
    for (const auto& object : Engine::Current().GetScene().Objects()) {
        if (!object->CompareTag(MainCanvasTag) || object->IsDestroying()) continue;
        if (auto* canvas = object->GetComponent<Canvas>(); canvas && canvas->IsActiveAndEnabled()) return canvas;
    }
    return nullptr;
}

void Canvas::OnEnable() {
    if (Owner().Layer() == Layers::Default) Owner().SetLayer(Layers::UI);
    if (Engine::Exists()) Engine::Current().System<CanvasSystem>().Register(*this);
}

void Canvas::OnDisable() {
    if (!Engine::Exists()) return;
    // The system may already be gone here, and none is made just to leave it.
    if (auto* ui = Engine::Current().GetSystem<CanvasSystem>()) ui->Unregister(*this);
}

}  // namespace Platform
