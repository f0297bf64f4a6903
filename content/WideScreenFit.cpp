#include "content/WideScreenFit.h"

#include <algorithm>
#include <cmath>

#include "gameplay/GameController.h"
#include "gameplay/SphereController.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/ui/RectTransform.h"

using namespace Platform;

namespace Content {

void WideScreenFit::Update() {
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
        _height = 0;
    }
    _overriding = wide;
    if (wide) Frame(*cam, t);
}

void WideScreenFit::Frame(Camera& cam, Transform& t) {
    const float aspect = cam.Aspect();
    const float baseHeight = std::min(bandHeight, widestView / aspect);
    const float baseTan = 0.5f * baseHeight / planeDistance;
    const float baseCamera = bandBottom + 0.5f * baseHeight + planeDistance * PitchTan();
    float tan = baseTan, camera = baseCamera;
    const float topRoom = 1.0f - 2.0f * Headroom(cam);  // the highest top, in half-screens above the middle
    const float top = HighestStanding();
    // The camera's own distance from the plane where the sticks stand (the field of view
    // and the height are set by the authored distance, as on every wide screen).
    const float cameraZ = t.Position().z, toPlane = std::max(1.0f, -cameraZ);
    if (ScreenAt(top, toPlane, baseCamera, baseTan) > topRoom) {
        // The narrowest wider view (no wider than the authored one) from the same height
        // that brings the top under the headroom: everything moves towards the middle, so
        // the waiting row stays clear of the bottom edge.
        float narrow = baseTan, wide = std::tan(0.5f * scaler->_initialFOV * 0.017453292f);
        if (ScreenAt(top, toPlane, baseCamera, wide) <= topRoom) {
            for (int i = 0; i < 24; ++i) {
                const float mid = 0.5f * (narrow + wide);
                (ScreenAt(top, toPlane, baseCamera, mid) <= topRoom ? wide : narrow) = mid;
            }
        } else {
            // Even the widest view is short: the camera rises until the top fits, the row
            // going lower, but not under the screen's bottom edge.
            const Low low = LowestWaiting(cameraZ, baseCamera, wide);
            const float forTop = top - toPlane * std::tan(std::atan(topRoom * wide) - PitchAngle());
            const float forRow = low.y - low.distance * std::tan(std::atan(-0.95f * wide) - PitchAngle());
            camera = std::max(baseCamera, std::min(forTop, forRow));
        }
        tan = wide;
    }
    const float step = _height <= 0 ? 1.0f : std::min(1.0f, followRate * Platform::Time::DeltaTime());
    _height += (2.0f * planeDistance * tan - _height) * step;
    _centre += (camera - planeDistance * PitchTan() - _centre) * step;
    Aim(cam, t, _height, _centre);
}

float WideScreenFit::Headroom(const Camera& cam) {
    if (!_label) {
        if (Platform::GameObject* label = Owner().GetScene().Find(labelName))
            _label.Reset(label->GetComponent<Platform::RectTransform>());
    }
    const Platform::RectTransform* label = _label.Get();
    const float height = static_cast<float>(cam.PixelHeight());
    if (!label || height <= 0) return headroom;
    const Platform::Rect r = label->ScreenRect();
    return std::clamp((r.y + r.height) / height + 0.02f, 0.05f, 0.4f);
}

float WideScreenFit::ScreenAt(float y, float distance, float camera, float tanHalfView) const {
    return std::tan(std::atan((y - camera) / distance) + PitchAngle()) / tanHalfView;
}

float WideScreenFit::HighestStanding() const {
    float top = bandBottom;
    if (const Controllers::GameController* level = game.Get())
        for (const Controllers::SphereController* sphere : level->Spheres())
            if (sphere && sphere->Glued() && !sphere->Dragging()) {
                const Platform::Transform& st = sphere->GetTransform();
                top = std::max(top, st.Position().y + 0.5f * st.LossyScale().y);
            }
    return top;
}

WideScreenFit::Low WideScreenFit::LowestWaiting(float cameraZ, float camera, float tanHalfView) const {
    Low low{bandBottom, -cameraZ};
    float lowest = ScreenAt(low.y, low.distance, camera, tanHalfView);
    if (const Controllers::GameController* level = game.Get())
        for (const Controllers::SphereController* sphere : level->Spheres())
            if (sphere && !sphere->Glued() && !sphere->Dragging()) {
                const Platform::Transform& st = sphere->GetTransform();
                const float bottom = st.Position().y - 0.5f * st.LossyScale().y;
                const float distance = st.Position().z - cameraZ;
                if (distance < 0.5f) continue;
                if (const float at = ScreenAt(bottom, distance, camera, tanHalfView); at < lowest)
                    low = {bottom, distance}, lowest = at;
            }
    return low;
}

void WideScreenFit::Aim(Camera& cam, Transform& t, float height, float centre) {
    const float aspect = cam.Aspect();
    const float wanted = 2.0f * std::atan(0.5f * height / planeDistance) * 57.29578f;
    // The scaler blends between the reference width's field of view (0) and the authored
    // one (1): the blend that lands on the wanted field of view.
    const float v = Controllers::CameraScaler::CalculateVerticalFOV(scaler->_horizontalFOV, aspect);
    const float span = scaler->_initialFOV - v;
    scaler->_widthOrHeight = std::fabs(span) > 1e-3f ? std::clamp((wanted - v) / span, 0.0f, 1.0f) : 1.0f;
    SetY(t, centre + planeDistance * PitchTan());
}

void WideScreenFit::SetY(Transform& t, float y) {
    Platform::Vec3 p = t.Position();
    if (p.y != y) t.SetPosition({p.x, y, p.z});
}

}  // namespace Content
