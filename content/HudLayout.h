#pragma once

namespace Platform {
class Scene;
}

namespace Content {

// The interface of the game scene: the main canvas (tagged "MainCanvas"), the heads-up display
// inside the screen's safe area and its win effects, wired to the window templates. Buttons are
// named for the driver: "RestartButton", "SkipButton", "SettingsButton".
void BuildInterface(Platform::Scene& scene);

}  // namespace Content
