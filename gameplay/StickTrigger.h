#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace Platform {
class Transform;
}

namespace Controllers {

class SphereController;

// A peg that holds at most one sphere: six on every plank, one on top of every sphere.
// Its object carries a trigger volume that spheres enter and leave.
class StickTrigger : public Platform::Component {
public:
    Platform::Vec3 _offset{0, 0, -0.264f};  // where a gluing sphere goes, in the stick's space
    Platform::Transform* _transform = nullptr;
    bool _occupied = false;
    Platform::Ref<SphereController> _occupant;
    bool _canBeOccupied = true;
    int _length = 0;

    bool CanBeOccupied() const { return _canBeOccupied; }
    bool Occupied() const { return _occupied; }
    void SetOccupied(bool occupied);
    int SphereMass() const;
    int Length() const { return _length; }
    SphereController* Occupant() const { return _occupant.Get(); }

    void SetOccupant(SphereController* sph);
    void ResetOccupant(SphereController* sph);
    void Toggle(bool state) { _canBeOccupied = state; }
    void ResetOccupationState(bool restart);

protected:
    void Awake() override;
    void OnDisable() override;
    unsigned UpdateNeeds() const override { return 0; }
};

}  // namespace Controllers
