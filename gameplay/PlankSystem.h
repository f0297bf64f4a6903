#pragma once
#include <vector>

#include "platform/Component.h"

namespace Platform {
class Transform;
}

namespace Controllers {

class StickTrigger;

// The plank's list of its six sticks, rebuilt whenever the plank comes out of the pool. A plank
// out of the pool is new: level, its body in the rest pose, every stick shown and free.
class PlankSystem : public Platform::Component {
public:
    Platform::Transform* _leftHolder = nullptr;
    Platform::Transform* _rightHolder = nullptr;
    Platform::Transform* _body = nullptr;  // what the fall and the way back move
    std::vector<StickTrigger*> _leftTriggers;
    std::vector<StickTrigger*> _rightTriggers;

    const std::vector<StickTrigger*>& LeftTriggers() const { return _leftTriggers; }
    const std::vector<StickTrigger*>& RightTriggers() const { return _rightTriggers; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    unsigned UpdateNeeds() const override { return 0; }
};

}  // namespace Controllers
