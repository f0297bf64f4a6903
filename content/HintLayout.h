#pragma once

namespace Platform {
class GameObject;
class Scene;
class Transform;
}  // namespace Platform

namespace Content {

// The hint shown over a level at start: a line under the sphere row, a line above the plank
// and two arrows from the row up to the plank's arms. Built inactive; the HUD wakes it when
// the game starts. Nothing of it takes presses: the player drags spheres right through it.
// Its HintPlacement moves the parts to where the level stands; the HUD tells it what to keep clear of.
Platform::GameObject* BuildTutorialHint(Platform::Scene& scene, Platform::Transform* parent);

}  // namespace Content
