#include "gameplay/PlankSystem.h"

#include "gameplay/StickTrigger.h"
#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/TweenManager.h"

namespace Controllers {

void PlankSystem::OnEnable() {
    GetTransform().SetLocalRotation(Platform::Quat::Identity());
    if (auto* anim = Owner().GetComponent<Platform::Animation>()) anim->Stop();
    if (_body) {
        _body->SetLocalPosition({});
        _body->SetLocalRotation(Platform::Quat::Identity());
    }
    if (!_leftHolder || !_rightHolder) return;
    // Sticks an earlier level hid come back first, so both lists hold all three sticks.
    for (int i = 0; i < 3; ++i) {
        if (auto* r = _rightHolder->GetChild(i)) r->Owner().SetActive(true);
        if (auto* l = _leftHolder->GetChild(i)) l->Owner().SetActive(true);
    }
    _rightHolder->Owner().GetComponentsInChildren(_rightTriggers);
    _leftHolder->Owner().GetComponentsInChildren(_leftTriggers);
    for (StickTrigger* s : _rightTriggers) s->Owner().SetActive(true);
    for (StickTrigger* s : _leftTriggers) s->Owner().SetActive(true);
}

}  // namespace Controllers

namespace Controllers {

// A tilt still turning the plank of a recycled level must not turn it in the pool.
void PlankSystem::OnDisable() { Platform::Tweens().Kill(&Owner()); }

}  // namespace Controllers
