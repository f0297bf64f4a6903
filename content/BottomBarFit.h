#pragma once
#include <algorithm>
#include <utility>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/RectTransform.h"

namespace Content {

// Keeps the two wide buttons of the bottom bar apart on narrow screens: each is as wide as
// authored where there is room, and narrower where the safe area is not wide enough for two
// of them side by side with room for the skip button's pulse (it grows about its middle).
class BottomBarFit : public Platform::Component {
public:
    Platform::Ref<Platform::RectTransform> _left, _right;  // pivots in their middles
    float _width = 440;       // authored width
    float _margin = 36;       // from the screen's sides
    float _pulseScale = 1.15f;
    float _gap = 16;          // between the buttons at the pulse's largest

protected:
    void Update() override {
        auto* area = Owner().GetComponent<Platform::RectTransform>();
        Platform::RectTransform* left = _left.Get();
        Platform::RectTransform* right = _right.Get();
        if (!area || !left || !right) return;
        const float room = area->Size().x - 2 * _margin - _gap;
        // Two buttons, each grown by the pulse by half its growth on its inner side.
        const float w = std::clamp(room / (2 + (_pulseScale - 1)), 1.0f, _width);
        for (auto [rect, side] : {std::pair{left, 1.0f}, std::pair{right, -1.0f}}) {
            if (rect->sizeDelta.x == w) continue;
            rect->sizeDelta.x = w;
            rect->anchoredPosition.x = side * (_margin + 0.5f * w);
        }
    }
    unsigned UpdateNeeds() const override { return NeedsUpdate; }
};

}  // namespace Content
