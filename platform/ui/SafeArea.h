#pragma once
#include "platform/Math.h"

namespace Platform {

class RectTransform;
struct ScreenState;

// The screen's safe area (pixels, top-left origin) as anchors over the whole screen, the form a
// rectangle under a screen-filling canvas takes to stay clear of notches and rounded corners.
class SafeArea {
public:
    struct Anchors {
        Vec2 min{0, 0};
        Vec2 max{1, 1};
    };
    // A screen without size (a minimised window) gives the full range rather than infinities.
    static Anchors AnchorsOf(const ScreenState& screen);
    static Anchors Current();  // of the current engine's screen
    // Sets max, then min anchors; the offsets are left as they are.
    static void Fit(RectTransform& rect);
};

}  // namespace Platform
