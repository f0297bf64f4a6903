#pragma once
#include "platform/Math.h"

// Deployment settings of the rate prompt and the cross-promotion: store identifiers, page
// addresses and when the prompts appear.
namespace Content::PromoSettings {

// This game's id in the Android store; the rate window's store link is built from it.
constexpr const char* PackageIdentifier = "com.fulcrum.balance";
// Where a player who rated low is invited to tell us more.
constexpr const char* CommentLink = "https://community.fulcrum.example/balance";
// Wins in a row (in one run) before the rate window opens: with 150 levels a player has seen
// the game's ideas (stacks, fixed spheres, bombs) by the 8th win, and asking sooner feels pushy.
constexpr int LvlAfterWhich = 8;

// Promotion starts with the win of level 4, so it never shares its first win with the rate
// prompt, and each game stays for three wins.
constexpr int StartShow = 4;
constexpr int RepeatAmount = 3;
constexpr bool Animated = true;
constexpr float AppearTimer = 0.35f;
// Inside the HUD's safe area, in the top-right column under the shop button and the coin
// counter (36 + 150 + 20 + 86 + 20 units down): the plank and the sphere row are far below, the
// other HUD buttons elsewhere, and the bomb tip keeps to its left.
constexpr Platform::Vec3 CrossAdPosition{-36, 312, 0};

}  // namespace Content::PromoSettings
