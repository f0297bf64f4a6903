#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/ServiceSlot.h"

namespace Windows {
class Window;
}

namespace Advertising {

// The game-facing coordinator of rewarded videos: remembers that a video earned its reward,
// grants it when the video is closed by raising the event of the video's placement, reports
// the watched video to analytics, and shows the notification pop-up when a video cannot be
// shown. It also relays the end of every interstitial attempt as SkipAdReward.
//
// Placed in the scene, it registers itself when created and survives scene loads; copies
// made by a reloaded scene remove themselves.
class AdWrapper : public Platform::Component {
public:
    static constexpr const char* DefaultRewardedVideo = "DefaultRewardedVideo";
    static constexpr const char* SkinWindowVideo = "SkinWindowVideo";
    static constexpr const char* SkipLevelVideo = "SkipLevelVideo";
    static constexpr const char* AdsNotify = "ads_notify";

    // Authored: the notification pop-up template (a PopUpNotifyWindow).
    Platform::Ref<Windows::Window> _popUpNotifyWindow;

    // Run-time: a reward has arrived and waits for the video's close.
    bool _adRewarded = false;
    std::string _placementName = DefaultRewardedVideo;

    Platform::Event<> DoublingRewards;    // "DefaultRewardedVideo" watched
    Platform::Event<> SkinWindowAdCoins;  // "SkinWindowVideo" watched
    Platform::Event<> SkipLevel;          // "SkipLevelVideo" watched
    Platform::Event<> SkipAdReward;       // an interstitial attempt ended, shown or not
    Platform::Event<bool> SkinPurchased;
    Platform::Event<> AddSkinCoins;

    // The registered instance. A scene without one gets one made on first use, which works
    // but has no pop-up template.
    static AdWrapper* Instance();
    static bool HasInstance() { return static_cast<bool>(_instance); }

    // Debug line, "watched_ad", then the placement's event ("Default case" for an unknown one).
    void GiveAdReward(const std::string& placementName);
    void SendAnalyticsWatchedAdEvent(const std::string& placementName);

    // Handlers of AdMediationManager's events.
    void OnAdRewardedEvent(const std::string& placementName);
    // For the three known placements: the pop-up with the "ads_notify" text. `result` is not shown.
    void OnAdRewardVideoNotAvailableEvent(const std::string& placementName, const std::string& result);
    void OnAdRewardVideoClosedEvent();
    void OnInterstitialVideoSuccess();
    void OnInterstitialVideoNotAvailable(const std::string& arg1, const std::string& arg2);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    unsigned UpdateNeeds() const override { return 0; }

private:
    static inline Platform::ServiceSlot<AdWrapper> _instance;
    Platform::Subscription _rewarded, _notAvailable, _closed, _interstitial, _interstitialNotAvailable;
    bool _subscribed = false;
};

}  // namespace Advertising
