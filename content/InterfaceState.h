#pragma once
#include <nlohmann/json.hpp>

namespace Content {

// The interface's part of the state document.
// `hud`: {levelText, buttonsInteractable (both), restartInteractable, skipInteractable} (null
// without a HUD).
nlohmann::ordered_json HudState();
// The HUD's pieces that are no buttons (level label, coin counter, bomb tip), by name, as screen
// rectangles [x, y, w, h] while they show.
nlohmann::ordered_json HudRects();
// The hint's lines while they show: [{name, rect [x, y, w, h]}] in screen pixels.
nlohmann::ordered_json HintState();
// `windows`: names of the open windows, oldest first.
nlohmann::ordered_json WindowsState();
// `buttons`: [{name, screen [x, y], interactable}] of the buttons drawn now, in drawing order.
nlohmann::ordered_json ButtonsState();

}  // namespace Content
