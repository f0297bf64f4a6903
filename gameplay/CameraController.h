#pragma once
#include <vector>

#include "platform/Component.h"

namespace Controllers {

class MoveableBackground;

// Moves the main camera to the next level, and the clouds' end points with it.
class CameraController : public Platform::Component {
public:
    std::vector<MoveableBackground*> _clouds;

    void MoveToNextLevel(float distance, float time);

protected:
    unsigned UpdateNeeds() const override { return 0; }
};

}  // namespace Controllers
