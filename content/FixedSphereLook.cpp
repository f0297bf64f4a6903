/*
 * Update matches the rim and pin to the sphere's draggable flag, spots the end of a drag, then
 * advances a running shake. OnMouseDown starts that shake for a press the sphere refuses. The two
 * share _shake, which is negative when nothing shakes.
 */
#include "content/FixedSphereLook.h"

#include <cmath>

#include "gameplay/GameController.h"
#include "gameplay/SphereController.h"
#include "gameplay/StickTrigger.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "sound/SoundManager.h"

using namespace Platform;
using Controllers::GameController;
using Controllers::SphereController;

namespace Content {
namespace {
constexpr float FlyBackDistance = 0.3f;  // a release this far from home is heard flying back
}

void FixedSphereLook::Update() {
    auto* sphere = Owner().GetComponent<SphereController>();
    if (!sphere) return;
    const bool fixed = !sphere->Dragable();
    for (GameObject* part : {_rim.Get(), _pin.Get()})
        if (part && part->ActiveSelf() != fixed) part->SetActive(fixed);

    const bool dragging = sphere->Dragging();
    // A release shows as dragging last frame but not in this one, so _wasDragging is updated only
    // after this test.
    if (_wasDragging && !dragging && sphere->_defaultLocation && _flyBackSound &&
        Vec3::Distance(GetTransform().Position(), sphere->_startPos) > FlyBackDistance)
        SoundPool::SoundManager::Instance()->PlayEffect(_flyBackSound);
    _wasDragging = dragging;

    if (_shake < 0) return;
    _shake += Time::DeltaTime();
    if (_shake >= ShakeSeconds) {
        PlaceShaken(0);
        _shake = -1;
        return;
    }
    // Three quick swings, dying away.
    const float k = _shake / ShakeSeconds;
    // The swing fades linearly: at k = 1/12 the sine peaks at 1 and the offset is 0.07 * 11/12,
    // about 0.064.
    PlaceShaken(ShakeWidth * (1 - k) * std::sin(k * 3.0f * 6.2831853f));
}

void FixedSphereLook::OnMouseDown() {
    auto* sphere = Owner().GetComponent<SphereController>();
    GameController* game = GameController::Instance();
    if (!sphere || !game || game->DebriefingIsOn()) return;
    const bool covered = sphere->_stick && sphere->_stick->Occupied();
    if (sphere->Dragable() && !covered) return;  // the sphere takes this press
    Shake();
    if (_refuseSound) SoundPool::SoundManager::Instance()->PlayEffect(_refuseSound);
}

void FixedSphereLook::OnDisable() {
    // Disabling in mid-shake puts the parts back, or they would stay displaced.
    if (_shake >= 0) PlaceShaken(0);
    _shake = -1;
}

void FixedSphereLook::Shake() {
    // Rest places are read only when no shake is running. A press during a shake just restarts the
    // clock; reading then would take displaced positions as home. An empty part still gets an
    // entry, keeping _rest parallel to _shaken.
    if (_shake < 0) {
        _rest.clear();
        for (const auto& part : _shaken) _rest.push_back(part ? part->GetTransform().LocalPosition() : Vec3{});
    }
    _shake = 0;
}

void FixedSphereLook::PlaceShaken(float offset) {
    for (std::size_t i = 0; i < _shaken.size() && i < _rest.size(); ++i)
        if (GameObject* part = _shaken[i].Get()) part->GetTransform().SetLocalPosition(_rest[i] + Vec3{offset, 0, 0});
}

}  // namespace Content
