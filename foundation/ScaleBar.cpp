/*
 * Turns a fill fraction into an inset of the fill's right edge, measuring the bar again while its
 * width is still zero.
 */
#include "foundation/ScaleBar.h"

#include <algorithm>

#include "foundation/RectTransformExtensions.h"
#include "platform/Fail.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/RectTransform.h"

void ScaleBar::Awake() { Measure(); }

void ScaleBar::Measure() {
    // The bar's own rectangle, not the fill's: the fill shrinks, the bar does not.
    if (auto* rect = Owner().GetComponent<Platform::RectTransform>()) _width = rect->Size().x;
}

void ScaleBar::Scale(float percent) {
    if (_width == 0) Measure();
    const float clamped = std::min(percent, 1.0f);
    Percent = clamped;
    FULCRUM_REFUSE_IF(!_scaleBar, "Scale bar \"" + Owner().Name() + "\" has no fill to scale");
    // With a width of 200 and a fraction of 0.25 the inset is 50, or 150 when inverse.
    const float right = _inverse ? _width - clamped * _width : clamped * _width;
    RectTransformExtensions::SetRight(*_scaleBar, right);
}
