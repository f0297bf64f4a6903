#pragma once
#include "platform/Math.h"
#include "platform/ui/UiComponent.h"

namespace Platform {

// Something the interface draws in its object's rectangle: a colour with alpha, and whether
// presses on it count as presses on the interface.
class Graphic : public UiComponent {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    float Alpha() const { return color.a; }  // for fade tweens
    void SetAlpha(float a) { color.a = a; }

protected:
    Graphic() = default;
    explicit Graphic(bool hitByDefault) : raycastTarget(hitByDefault) {}
    void Awake() override;
};

}  // namespace Platform
