#pragma once
#include <algorithm>
#include <cmath>

#include "gameplay/CameraScaler.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace Content {

// Portrait screens narrower than the reference keep the level's width in view. Wider screens
// (tablets, landscape windows) frame a band of the level's plane instead: from a little below
// the ground (hidden behind the bottom buttons) up to the top of a tall stack, and never wider
// than about twice the plank, so plank and sphere row fill at least half the screen's width.
// The camera is raised or lowered to centre that band; it travels between levels along x only.
// Placed before the camera's scaler so the scaler reads the choice in the same frame.
class WideScreenFit : public Platform::Component {
public:
    Controllers::CameraScaler* scaler = nullptr;
    float bandBottom = -2.6f;     // world y at the level's plane, the band's lower edge
    float bandHeight = 8.2f;      // the band's height where the screen is not very wide
    float widestView = 14.0f;     // the widest view of the plane: about twice the plank
    float pitchDegrees = 7.5f;    // the camera's authored downward turn
    float planeDistance = 13.0f;  // from the camera to the level's plane, along z

protected:
    void Update() override {
        auto* cam = Owner().GetComponent<Platform::Camera>();
        if (!scaler || !cam) return;
        const float reference = scaler->_defaultResolution.x / scaler->_defaultResolution.y;
        const bool wide = cam->Aspect() > reference;
        Platform::Transform& t = GetTransform();
        if (wide && !_overriding) {
            _authored = scaler->_widthOrHeight;
            _authoredY = t.Position().y;
        } else if (!wide && _overriding) {
            scaler->_widthOrHeight = _authored;
            SetY(t, _authoredY);
        }
        _overriding = wide;
        if (wide) Frame(*cam, t);
    }
    unsigned UpdateNeeds() const override { return NeedsUpdate; }

private:
    void Frame(Platform::Camera& cam, Platform::Transform& t) {
        const float aspect = cam.Aspect();
        const float height = std::min(bandHeight, widestView / aspect);
        const float wanted = 2.0f * std::atan(0.5f * height / planeDistance) * 57.29578f;
        // The scaler blends between the reference width's field of view (0) and the authored
        // one (1): the blend that lands on the wanted field of view.
        const float v = Controllers::CameraScaler::CalculateVerticalFOV(scaler->_horizontalFOV, aspect);
        const float span = scaler->_initialFOV - v;
        scaler->_widthOrHeight = std::fabs(span) > 1e-3f ? std::clamp((wanted - v) / span, 0.0f, 1.0f) : 1.0f;
        const float centre = bandBottom + 0.5f * height;
        SetY(t, centre + planeDistance * std::tan(pitchDegrees * 0.017453292f));
    }
    static void SetY(Platform::Transform& t, float y) {
        Platform::Vec3 p = t.Position();
        if (p.y != y) t.SetPosition({p.x, y, p.z});
    }

    bool _overriding = false;
    float _authored = 0;     // the scaler's own value, back on a narrow screen
    float _authoredY = 0;    // the camera's own height, back on a narrow screen
};

}  // namespace Content
