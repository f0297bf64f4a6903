/*
 * Drifts an object by _speed each frame until it reaches _nextX, then takes a new limit from the
 * camera and jumps back by twice _distance.
 */
#include "gameplay/MoveableBackground.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/GameObject.h"

using namespace Platform;

namespace Controllers {

void MoveableBackground::Start() {
    _cam = Camera::Main();
    _rightOriented = _speed >= 0;
    UpdateNextPosition();
}

void MoveableBackground::UpdateNextPosition() {
    if (!_cam) return;
    const float camX = _cam->GetTransform().Position().x;
    const float c = _rightOriented ? camX + _distance : camX - _distance;
    // The limit only moves forward in the drift direction; a camera moving back leaves it alone.
    if (_rightOriented ? c > _nextX : c < _nextX) _nextX = c;
}

void MoveableBackground::UpdateNextPosition(float x) { _nextX = _rightOriented ? x + _distance : x - _distance; }

void MoveableBackground::Update() {
    Transform& t = GetTransform();
    const float s = _rightOriented ? 1.0f : -1.0f;
    const float localX = t.LocalPosition().x;
    const bool onPass = _rightOriented ? localX < _nextX : localX > _nextX;
    if (onPass) {
        Vec3 p = t.Position();
        // Catches up one _distance per frame: with 10 and a limit of 45, x goes 0, 10, 20, plus
        // the drift.
        if (std::fabs(_nextX - p.x) > 3 * _distance) t.SetPosition({p.x + s * _distance, p.y, p.z});
        t.Translate(t.Right() * _speed);
    } else {
        UpdateNextPosition();
        Vec3 p = t.Position();
        t.SetPosition({p.x - s * 2 * _distance, p.y, p.z});
    }
}

}  // namespace Controllers
