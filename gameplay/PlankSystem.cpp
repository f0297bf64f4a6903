#include "gameplay/PlankSystem.h"

#include "gameplay/StickTrigger.h"
#include "platform/GameObject.h"

namespace Controllers {

void PlankSystem::OnEnable() {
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
