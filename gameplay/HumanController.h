#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

namespace Platform {
class Animation;
class Transform;
}  // namespace Platform

namespace Controllers {

// The runner who crosses to the next level after a win.
class HumanController : public Platform::Component {
public:
    Platform::Animation* _anim = nullptr;
    Platform::Transform* _transform = nullptr;
    Platform::Quat _finishRotation;
    Platform::Vec3 _startPosition;
    Platform::Quat _startRotation;

    void StartRun(float distance, float time);
    void ResetCharacter();

protected:
    void OnEnable() override;
    void Start() override;
    unsigned UpdateNeeds() const override { return 0; }
};

}  // namespace Controllers
