#pragma once
#include "gameplay/CameraScaler.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace Content {

// Portrait screens narrower than the reference keep the level's width in view; wider screens
// (a landscape desktop window) keep its height, so the row of spheres is never cut off.
// Placed before the camera's scaler so the scaler reads the choice in the same frame.
class WideScreenFit : public Platform::Component {
public:
    Controllers::CameraScaler* scaler = nullptr;

protected:
    void Update() override {
        auto* cam = Owner().GetComponent<Platform::Camera>();
        if (!scaler || !cam) return;
        const float reference = scaler->_defaultResolution.x / scaler->_defaultResolution.y;
        const bool wide = cam->Aspect() > reference;
        if (wide && !_overriding) {
            _authored = scaler->_widthOrHeight;
            scaler->_widthOrHeight = 1.0f;
        } else if (!wide && _overriding) {
            scaler->_widthOrHeight = _authored;
        }
        _overriding = wide;
    }
    unsigned UpdateNeeds() const override { return NeedsUpdate; }

private:
    bool _overriding = false;
    float _authored = 0;  // the scaler's own value, back on a narrow screen
};

}  // namespace Content
