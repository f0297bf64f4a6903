/*
 * In its late update the preview looks up the dragged sphere, asks it for its drag target and
 * moves the ghost there. Nothing about the drag is kept between calls, so the mark follows the
 * sphere's current answer.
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

SphereController* LandingPreview::DraggedSphere() {
    GameController* game = GameController::Instance();
    if (!game) return nullptr;
    for (SphereController* sphere : game->Spheres())
        if (sphere && sphere->Dragging()) return sphere;
    return nullptr;
}

StickTrigger* LandingPreview::Target() {
    SphereController* sphere = DraggedSphere();
    return sphere ? sphere->DragTarget() : nullptr;
}

void LandingPreview::LateUpdate() {
    GameObject* ghost = _ghost.Get();
    if (!ghost) return;
    StickTrigger* target = Target();
    if (ghost->ActiveSelf() != (target != nullptr)) ghost->SetActive(target != nullptr);
    if (!target) return;
    // The offset is in the stick's local space; going through its transform keeps the ghost on the
    // glue point when the plank tilts.
    ghost->GetTransform().SetPosition(target->GetTransform().TransformPoint(target->_offset));
    // A slow breath, so the mark reads as "here" and not as another sphere.
    const float breath = 0.5f + 0.5f * std::sin(static_cast<float>(Time::Now()) * 7.0f);
    // With breath between 0 and 1, alpha runs from 0.65 to 0.95 here and from 0.22 to 0.34 on the
    // body.
    if (MeshRenderer* ring = _ring.Get()) ring->color.a = 0.65f + 0.3f * breath;
    if (MeshRenderer* body = _body.Get()) body->color.a = 0.22f + 0.12f * breath;
}

}  // namespace Content
