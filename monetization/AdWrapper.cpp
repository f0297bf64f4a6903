/*
 * Turns the mediation manager's events into the ones the game listens to. A reward takes two
 * steps: the rewarded event records the placement, and the close event grants it, so a video
 * closed without a reward gives nothing. Interstitials keep no state, as both of their outcomes
 * raise SkipAdReward. Awake settles which copy is the registered instance, and OnEnable relies on
 * that to subscribe no other.
 */
#include "monetization/AdWrapper.h"

#include "localization/LocalizationSystem.h"
#include "monetization/AdMediationManager.h"
#include "platform/Engine.h"
#include "platform/Fail.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/services/Analytics.h"
#include "windows/PopUpNotifyWindow.h"
#include "windows/WindowManager.h"

using Platform::Log;

namespace Advertising {

AdWrapper* AdWrapper::Instance() {
    if (!_instance) {
        Platform::GameObject* object = Platform::Engine::Current().GetScene().CreateObject("AdWrapper");
        object->AddComponent<AdWrapper>();  // registers itself as it wakes
    }
    return _instance.Get();
}

void AdWrapper::Awake() {
    Owner().GetScene().DontDestroyOnLoad(&Owner());
    // A later copy destroys its whole object and leaves the first registration, with any pending
    // reward, untouched.
    if (_instance && _instance.Get() != this) {
        Owner().GetScene().Destroy(&Owner());
        return;
    }
    _instance.Reset(this);
}

void AdWrapper::OnEnable() {
    // A copy on its way out must not answer the events twice in its last frame.
    if (_instance.Get() != this || _subscribed) return;
    AdMediationManager* ads = AdMediationManager::Instance();
    _rewarded = ads->AdRewardRequestSuccess.Connect([this](const std::string& p) { OnAdRewardedEvent(p); });
    _notAvailable = ads->AdRewardVideoNotAvailable.Connect(
        [this](const std::string& p, const std::string& m) { OnAdRewardVideoNotAvailableEvent(p, m); });
    _closed = ads->AdRewardClosed.Connect([this] { OnAdRewardVideoClosedEvent(); });
    _interstitial = ads->InterstitialVideoSuccess.Connect([this] { OnInterstitialVideoSuccess(); });
    _interstitialNotAvailable = ads->InterstitialVideoNotAvailable.Connect(
        [this](const std::string& a, const std::string& b) { OnInterstitialVideoNotAvailable(a, b); });
    _subscribed = true;
}

// A copy that never subscribed leaves at once. Clearing the flag lets the next OnEnable connect
// again.
void AdWrapper::OnDisable() {
    if (!_subscribed) return;
    _subscribed = false;
    _rewarded.Reset();
    _notAvailable.Reset();
    _closed.Reset();
    _interstitial.Reset();
    _interstitialNotAvailable.Reset();
}

// There is room for one pending reward: another arriving before the close replaces the placement
// name.
void AdWrapper::OnAdRewardedEvent(const std::string& placementName) {
    _adRewarded = true;
    _placementName = placementName;
}

void AdWrapper::OnAdRewardVideoClosedEvent() {
    if (!_adRewarded) return;
    // Idle again before the reward's listeners run, so nothing they do can grant it twice.
    const std::string placement = _placementName;
    _adRewarded = false;
    // The name was copied above because this reset would otherwise turn a "SkipLevelVideo" reward
    // into DoublingRewards.
    _placementName = DefaultRewardedVideo;
    GiveAdReward(placement);
}

void AdWrapper::GiveAdReward(const std::string& placementName) {
    Log::Info("You watch the video from placement: " + placementName);
    SendAnalyticsWatchedAdEvent(placementName);
    // An unknown placement has already been logged and sent to analytics by now, but raises no
    // event.
    if (placementName == DefaultRewardedVideo)
        DoublingRewards.Raise();
    else if (placementName == SkinWindowVideo)
        SkinWindowAdCoins.Raise();
    else if (placementName == SkipLevelVideo)
        SkipLevel.Raise();
    else
        Log::Info("Default case");
}

void AdWrapper::SendAnalyticsWatchedAdEvent(const std::string& placementName) {
    Platform::Analytics::CustomEvent("watched_ad", {{"success", std::string("true")}, {"placement", placementName}});
}

void AdWrapper::OnAdRewardVideoNotAvailableEvent(const std::string& placementName, const std::string& /*result*/) {
    // Other placements are ignored silently, before the pop-up template is needed.
    if (placementName != DefaultRewardedVideo && placementName != SkipLevelVideo && placementName != SkinWindowVideo)
        return;
    FULCRUM_REFUSE_IF(!_popUpNotifyWindow,
                      "AdWrapper has no notification pop-up to tell the player that no video is available");
    Windows::Window* window = Windows::WindowManager::Instance()->Open(_popUpNotifyWindow.Get(), {.forced = true});
    // Open returns the base type; a null or a window of another class fails the cast and gets no
    // text.
    if (auto* popUp = dynamic_cast<Windows::PopUpNotifyWindow*>(window))
        popUp->Init(Localization::LocalizationSystem::Localize(AdsNotify));
}

void AdWrapper::OnInterstitialVideoSuccess() { SkipAdReward.Raise(); }

void AdWrapper::OnInterstitialVideoNotAvailable(const std::string&, const std::string&) { SkipAdReward.Raise(); }

}  // namespace Advertising
