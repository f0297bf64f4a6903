#pragma once
#include "platform/Component.h"

namespace Platform {
class Camera;
}

namespace Controllers {

// A drifting cloud: moves a fixed amount per frame over a stretch that ends `_distance`
// beyond the camera, and wraps back to its start; catches up after the camera moved.
class MoveableBackground : public Platform::Component {
public:
    float _speed = 0.01f;
    float _distance = 10;
    bool _rightOriented = true;
    float _nextX = 0;
    Platform::Camera* _cam = nullptr;

    void UpdateNextPosition();
    void UpdateNextPosition(float x);

protected:
    void Start() override;
    void Update() override;
    unsigned UpdateNeeds() const override { return NeedsUpdate; }
};

}  // namespace Controllers
