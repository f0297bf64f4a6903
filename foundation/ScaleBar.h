#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Platform {
class RectTransform;
}

// A horizontal fill bar: Scale(p) pulls the fill's right edge in by p of the bar's width (or,
// inverse, by the rest of it).
class ScaleBar : public Platform::Component {
public:
    Platform::Ref<Platform::RectTransform> _scaleBar;  // the fill, authored
    bool _inverse = false;
    float _width = 0;    // the full width in interface units, measured at creation
    float Percent = 0;   // the last fill applied

    // Clamped to 1 from above only.
    void Scale(float percent);

protected:
    void Awake() override;
    unsigned UpdateNeeds() const override { return 0; }

private:
    void Measure();
};
