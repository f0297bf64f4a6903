#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

namespace Platform {
class Camera;
}

namespace Controllers {

// Keeps the camera's field of view suited to the screen's aspect, between keeping the
// reference width in view (0) and the authored height (1).
class CameraScaler : public Platform::Component {
public:
    Platform::Vec2 _defaultResolution{1080, 1920};
    float _widthOrHeight = 0;
    Platform::Camera* _cam = nullptr;
    float _targetAspect = 0;
    float _initialFOV = 60;
    float _horizontalFOV = 120;

    static float CalculateVerticalFOV(float hFovInDeg, float aspectRatio);

protected:
    void Start() override;
    void Update() override;
    unsigned UpdateNeeds() const override { return NeedsUpdate; }
};

}  // namespace Controllers
