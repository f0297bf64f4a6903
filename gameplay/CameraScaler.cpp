/*
 * Derives a horizontal field of view from the authored vertical one at start, then each update
 * blends between the angle that keeps this width and the authored angle.
 */
#include "gameplay/CameraScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/GameObject.h"

namespace Controllers {

float CameraScaler::CalculateVerticalFOV(float hFovInDeg, float aspectRatio) {
    return 2.0f * std::atan(std::tan(hFovInDeg * 0.017453292f * 0.5f) / aspectRatio) * 57.29578f;
}

void CameraScaler::Start() {
    _cam = Owner().GetComponent<Platform::Camera>();
    _targetAspect = _defaultResolution.x / _defaultResolution.y;
    if (_cam) _initialFOV = _cam->fieldOfView;
    // The inverse aspect makes the same formula run from vertical to horizontal: 60 degrees at
    // 1080 by 1920 gives about 36.
    _horizontalFOV = CalculateVerticalFOV(_initialFOV, 1.0f / _targetAspect);
}

void CameraScaler::Update() {
    if (!_cam) return;
    const float v = CalculateVerticalFOV(_horizontalFOV, _cam->Aspect());
    const float t = std::clamp(_widthOrHeight, 0.0f, 1.0f);
    _cam->fieldOfView = v + (_initialFOV - v) * t;
}

}  // namespace Controllers
