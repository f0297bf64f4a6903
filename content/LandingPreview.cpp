/*
 * Shows a ghost where the dragged sphere would glue on release. Start subscribes to the game
 * controller's drag events, and Follow turns them into the component's state: enabled with a
 * sphere in hand, disabled with the ghost hidden otherwise. While enabled, LateUpdate asks the
 * sphere for its target each frame and moves the ghost there. The static lookups read the
 * controller directly and don't depend on an instance of the preview.
 */
#include "content/LandingPreview.h"

#include <cmath>

#include "gameplay/GameController.h"
#include "gameplay/SphereController.h"
#include "gameplay/StickTrigger.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"

using namespace Platform;
using Controllers::GameController;
using Controllers::SphereController;
using Controllers::StickTrigger;

namespace Content {

namespace {
SphereController* InHand(const GameController& game) {
    for (SphereController* sphere : game.Spheres())
        if (sphere && sphere->Dragging()) return sphere;
    return nullptr;
}
}  // namespace

SphereController* LandingPreview::DraggedSphere() {
    const GameController* game = GameController::Instance();
    return game ? InHand(*game) : nullptr;
}

StickTrigger* LandingPreview::Target() {
    SphereController* sphere = DraggedSphere();
    return sphere ? sphere->DragTarget() : nullptr;
}

void LandingPreview::Start() {
    GameController* game = GameController::Instance();
    if (!game) {
        Follow(nullptr);  // a scene without the level flow: nothing is ever dragged
        return;
    }
    _started = game->DragStarted.Connect([this](SphereController* sphere) { Follow(sphere); });
    _ended = game->DragEnded.Connect([this](SphereController* sphere) {
        // Only the end of the followed sphere's drag counts; a late end for another sphere must
        // not hide the ghost.
        if (_sphere.Get() == sphere) Follow(nullptr);
    });
    Follow(InHand(*game));  // a press on the very first frame came before this start
}

void LandingPreview::Follow(SphereController* sphere) {
    _sphere.Reset(sphere);
    // The ghost has to be hidden here: once disabled, the component gets no LateUpdate to do it.
    if (!sphere)
        if (GameObject* ghost = _ghost.Get(); ghost && ghost->ActiveSelf()) ghost->SetActive(false);
    SetEnabled(sphere != nullptr);
}

void LandingPreview::LateUpdate() {
    GameObject* ghost = _ghost.Get();
    if (!ghost) return;
    SphereController* sphere = _sphere.Get();
    StickTrigger* target = sphere ? sphere->DragTarget() : nullptr;
    // A drag may have no target for a while. The ghost then hides but the component stays enabled,
    // so it returns with the next target.
    if (ghost->ActiveSelf() != (target != nullptr)) ghost->SetActive(target != nullptr);
    if (!target) return;
    // The offset is in the stick's own space, so the ghost follows the stick as it tilts.
    ghost->GetTransform().SetPosition(target->GetTransform().TransformPoint(target->_offset));
    // A slow breath, so the mark reads as "here" and not as another sphere.
    const float breath = 0.5f + 0.5f * std::sin(static_cast<float>(Time::Now()) * 7.0f);
    // Breath runs from 0 to 1 about every 0.9 s (2 pi / 7), so the ring's alpha moves between 0.65
    // and 0.95 and the body's between 0.22 and 0.34.
    if (MeshRenderer* ring = _ring.Get()) ring->color.a = 0.65f + 0.3f * breath;
    if (MeshRenderer* body = _body.Get()) body->color.a = 0.22f + 0.12f * breath;
}

}  // namespace Content
