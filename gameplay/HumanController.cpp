/*
 * Plays a character's run as one timeline of movement, turns and clips, and puts the character
 * back in the pose that OnEnable recorded, so OnEnable has to come first.
 */
#include "gameplay/HumanController.h"

#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/TweenManager.h"

using namespace Platform;

namespace Controllers {
namespace {
constexpr float TurnSeconds = 0.25f;
constexpr float TurnBackSeconds = 0.15f;
}  // namespace

void HumanController::OnEnable() {
    if (!_transform) _transform = &GetTransform();
    _startPosition = _transform->Position();
    _startRotation = _transform->Rotation();
    _finishRotation = Quat::Euler(0, 90, 0);
}

void HumanController::Start() {
    if (_anim) _anim->Play("idle");
}

// The time must be at least TurnBackSeconds, or the closing steps get a negative start. With a
// time of 2, the idle clip and the turn back start at 1.85, and the turn ends with the move.
void HumanController::StartRun(float distance, float time) {
    Transform& t = *_transform;
    Ref<HumanController> self(this);
    Sequence seq = Tweens().NewSequence();
    // The callbacks can outlive the component, so they test a Ref before touching it.
    seq.InsertCallback(0, [self] {
        if (self && self->_anim) self->_anim->Play("run");
    });
    seq.Insert(0, Tweens().MoveX(t.Owner(), t.Position().x + distance, time));
    seq.Insert(0, Tweens().Rotate(t.Owner(), _finishRotation, TurnSeconds));
    seq.InsertCallback(time - TurnBackSeconds, [self] {
        if (self && self->_anim) self->_anim->Play("idle");
    });
    seq.Insert(time - TurnBackSeconds, Tweens().Rotate(t.Owner(), _startRotation, TurnBackSeconds));
}

void HumanController::ResetCharacter() {
    _transform->SetPosition(_startPosition);
    _transform->SetRotation(_startRotation);
    if (_anim) _anim->Play("idle");
}

}  // namespace Controllers
