/*
 * Tweens the camera sideways by the given distance, and tells the clouds at once about the x it
 * will reach, without waiting for the tween to end.
 */
#include "gameplay/CameraController.h"

#include "gameplay/MoveableBackground.h"
#include "platform/GameObject.h"
#include "platform/TweenManager.h"

namespace Controllers {

void CameraController::MoveToNextLevel(float distance, float time) {
    const float x = GetTransform().Position().x;
    Platform::Sequence seq = Platform::Tweens().NewSequence();
    seq.Append(Platform::Tweens().MoveX(Owner(), x + distance, time));
    for (MoveableBackground* cloud : _clouds) cloud->UpdateNextPosition(x + distance);
}

}  // namespace Controllers
