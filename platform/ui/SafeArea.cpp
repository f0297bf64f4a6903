/*
 * Divides the safe area's pixel edges by the screen size to get anchors, with the full range as
 * the answer when there is no engine.
 */
#include "platform/ui/SafeArea.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

SafeArea::Anchors SafeArea::AnchorsOf(const ScreenState& screen) {
    if (screen.width <= 0 || screen.height <= 0) {
        Log::Warning("The screen has no size; the safe area covers the whole screen");
        return {};
    }
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);
    const Rect& s = screen.safeArea;
    // On a 1080x1920 screen, a full-width safe area starting at y 96 and 1728 high gives min (0,
    // 0.05) and max (1, 0.95).
    return {{s.x / w, s.y / h}, {(s.x + s.width) / w, (s.y + s.height) / h}};
}

SafeArea::Anchors SafeArea::Current() {
    if (!Engine::Exists()) return {};
    return AnchorsOf(Engine::Current().Screen());
}

void SafeArea::Fit(RectTransform& rect) {
    const Anchors a = Current();
    rect.anchorMax = a.max;
    rect.anchorMin = a.min;
}

}  // namespace Platform
