#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Platform {
class RectTransform;
}

// Fits an interface rectangle to the screen's safe area (clear of notches and rounded
// corners), once, before its first frame; a later change of the safe area is not followed.
class CanvasSafeArea : public Platform::Component {
public:
    Platform::Ref<Platform::RectTransform> _rectTransform;  // empty: the component's own rectangle

protected:
    void Start() override;
    unsigned UpdateNeeds() const override { return 0; }
};
