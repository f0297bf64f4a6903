#pragma once
#include <map>
#include <string>

namespace Platform {

// What a rewarded placement pays out, as the mediation service reports it with a reward.
struct AdPlacement {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
};

// A refusal or failure reported by the mediation service.
struct AdError {
    int code = 0;
    std::string description;
};

enum class AdBannerSize { Banner, Large, Rectangle, Smart };
enum class AdBannerPosition { Top, Bottom };

// Key-value pairs a rewarded video passes on to the ad server (a player id, a level).
using AdServerParameters = std::map<std::string, std::string>;

// The provider's error codes, close to what mediation services commonly answer.
namespace AdErrorCode {
constexpr int NotInitialized = 508;
constexpr int NoAdsToShow = 509;
constexpr int PlacementCapped = 524;
constexpr int AlreadyShowing = 526;
constexpr int NoFill = 1158;
constexpr int NotReady = 1159;
}  // namespace AdErrorCode

const char* AdBannerSizeName(AdBannerSize size);
const char* AdBannerPositionName(AdBannerPosition position);

}  // namespace Platform
