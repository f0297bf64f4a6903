/*
 * Keeps a peg's occupied flag and its occupant in step as spheres claim and leave it, and passes a
 * claiming sphere the place to glue to.
 */
#include "gameplay/StickTrigger.h"

#include "gameplay/SphereController.h"
#include "platform/GameObject.h"

namespace Controllers {

void StickTrigger::Awake() {
    if (!_transform) _transform = &GetTransform();
}

void StickTrigger::SetOccupied(bool occupied) {
    _occupied = occupied;
    if (!occupied) _occupant.Reset();
}

int StickTrigger::SphereMass() const {
    SphereController* occupant = _occupant.Get();
    return occupant ? occupant->Mass() : 0;
}

void StickTrigger::SetOccupant(SphereController* sph) {
    _occupant.Reset(sph);
    _occupied = true;
    // Comes last because a sphere that is not dragable glues itself within this call.
    if (sph) sph->SetGluePosition(_offset, _transform ? _transform : &GetTransform());
}

void StickTrigger::ResetOccupant(SphereController* sph) {
    // A sphere leaving late must not free a peg another has claimed since.
    if (_occupant.Get() != sph) return;
    _occupant.Reset();
    _occupied = false;
}

void StickTrigger::ResetOccupationState(bool restart) {
    SphereController* occupant = _occupant.Get();
    if (restart && occupant && !occupant->Dragable()) return;
    _occupied = false;
}

void StickTrigger::OnDisable() {
    _occupant.Reset();
    _occupied = false;
}

}  // namespace Controllers
