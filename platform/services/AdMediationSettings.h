#pragma once
#include <string_view>

namespace Platform {

// How the simulated ad provider answers, as a developer or the headless driver sets it.
//
// The environment variable FULCRUM_ADS holds a comma-separated list of words, applied left
// to right when the provider is made:
//   available           rewarded videos are available and no placement is capped (default)
//   unavailable         no rewarded video is available
//   capped              rewarded videos are available, but every rewarded placement is capped
//   fail-interstitial   every interstitial load fails (reported on the next frame)
//   load-interstitial   interstitial loads succeed again (default)
// For example: FULCRUM_ADS=capped,fail-interstitial ./fulcrum
struct AdMediationSettings {
    static constexpr const char* EnvironmentVariable = "FULCRUM_ADS";

    bool rewardedAvailable = true;
    bool allPlacementsCapped = false;
    bool interstitialLoadFails = false;

    // Applies one word; false (and unchanged) for a word it does not know.
    bool Apply(std::string_view word);
    // The defaults with a list applied; unknown words are logged and skipped.
    static AdMediationSettings Parse(std::string_view list);
    // Parse of FULCRUM_ADS, or the defaults when it is not set.
    static AdMediationSettings FromEnvironment();
};

}  // namespace Platform
