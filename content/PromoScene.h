#pragma once

namespace Platform {
class Scene;
}

namespace Content {

// Places the cross-promotion manager and the rate-app controller in the game scene, after the
// interface, with their authored values. The button goes on the main canvas.
void BuildPromotion(Platform::Scene& scene);

}  // namespace Content
