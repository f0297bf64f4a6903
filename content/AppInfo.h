#pragma once

// What the game says about itself: its name and version in the about window, and the page of
// the maker's privacy policy that the settings window opens.
namespace Content::AppInfo {

constexpr const char* GameName = "Fulcrum";
constexpr const char* Version = "1.0.0";
constexpr const char* PrivacyPolicyLink = "https://fulcrum.example/privacy";

}  // namespace Content::AppInfo
