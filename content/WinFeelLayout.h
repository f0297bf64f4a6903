#pragma once

namespace Platform {
class Scene;
class Transform;
}  // namespace Platform

namespace Content {

// The coin counter at the top right (under the shop button), the "+10" that flies into it and
// the component that plays the win's feel. `area` is the HUD's safe area, `canvas` the main canvas.
void BuildWinFeel(Platform::Scene& scene, Platform::Transform* canvas, Platform::Transform* area);

}  // namespace Content
