#pragma once
#include <map>
#include <string>

#include "platform/Event.h"
#include "platform/services/AdMediationTypes.h"

namespace Platform {

// Every notification the mediation service sends, grouped by ad kind. They arrive on the main
// thread, during a frame or from a call into the service.
struct AdMediationEvents {
    struct RewardedVideo {
        Event<const AdPlacement&> Rewarded;  // the player earned the placement's reward
        Event<> Closed;
        Event<> Opened;
        Event<> Started;
        Event<> Ended;
        Event<bool> AvailabilityChanged;
        Event<const AdPlacement&> Clicked;
        Event<const AdError&> ShowFailed;
    } rewardedVideo;

    struct Interstitial {
        Event<const AdError&> LoadFailed;
        Event<> Ready;
        Event<> ShowSucceeded;
        Event<const AdError&> ShowFailed;
        Event<> Opened;
        Event<> Closed;
        Event<> Clicked;
    } interstitial;

    // Ads requested from one network instance by id, outside the mediation's waterfall.
    struct DemandOnlyRewardedVideo {
        Event<const std::string&> Loaded;
        Event<const std::string&, const AdError&> LoadFailed;
        Event<const std::string&> Opened;
        Event<const std::string&> Closed;
        Event<const std::string&> Rewarded;
        Event<const std::string&, const AdError&> ShowFailed;
        Event<const std::string&> Clicked;
    } demandOnlyRewardedVideo;

    struct DemandOnlyInterstitial {
        Event<const std::string&> Ready;
        Event<const std::string&, const AdError&> LoadFailed;
        Event<const std::string&> Opened;
        Event<const std::string&> Closed;
        Event<const std::string&, const AdError&> ShowFailed;
        Event<const std::string&> Clicked;
    } demandOnlyInterstitial;

    struct Offerwall {
        Event<> Opened;
        Event<> Closed;
        Event<const AdError&> ShowFailed;
        Event<const AdError&> CreditsFailed;
        Event<bool> Available;
        Event<const std::map<std::string, int>&> Credited;  // "credits", "totalCredits", ...
    } offerwall;

    struct Banner {
        Event<> Loaded;
        Event<const AdError&> LoadFailed;
        Event<> Clicked;
        Event<> ScreenPresented;
        Event<> ScreenDismissed;
        Event<> LeftApplication;
    } banner;
};

}  // namespace Platform
