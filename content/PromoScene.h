#pragma once

namespace Platform {
class Scene;
}

namespace Content {

// Places the cross-promotion manager and the rate-app controller in the game scene, after the
// interface, with their authored values. The promotion button goes in the HUD's safe area.
void BuildPromotion(Platform::Scene& scene);

}  // namespace Content
