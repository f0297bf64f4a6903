#pragma once
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Ref.h"
#include "platform/services/AdMediation.h"
#include "platform/services/AdMediationSettings.h"

namespace Platform {

class AdMediationOverlay;
class AdMediationPump;

// The project's own ad provider. It has no network: what it answers is set by code, by the
// developer setting FULCRUM_ADS (see AdMediationSettings) or by the headless driver.
//
// A shown rewarded video is a real full-screen overlay on its own canvas above everything
// else (AdMediationOverlay): a countdown of VideoSeconds, then the reward, the reward-earned
// text for RewardShownSeconds, then the close. Its close button closes it early, without
// reward. Its notifications come as they happen: opened and started when shown, ended and
// rewarded when the countdown runs out, closed when it goes.
//
// Interstitials, banners and the offerwall have no screens of their own; their outcomes
// (a load's success or failure, a show's opened / succeeded / closed) are reported on the
// next frame, as a service answering over the network would. A request the provider must
// refuse at once (nothing ready, capped) is reported through its failure notification.
class AdMediationSimulated : public AdMediation {
public:
    static constexpr float DefaultVideoSeconds = 5;
    static constexpr float RewardShownSeconds = 1;
    // The placement of a video shown without one.
    static constexpr const char* DefaultPlacement = "DefaultRewardedVideo";
    static constexpr const char* DefaultRewardName = "Reward";

    explicit AdMediationSimulated(AdMediationSettings settings = AdMediationSettings::FromEnvironment());
    ~AdMediationSimulated() override;

    // The installed provider when it is a simulated one, else null.
    static AdMediationSimulated* Current();

    std::string Version() const override { return "simulated 1.0"; }
    void ValidateIntegration() override;
    void Init(const std::string& appKey) override;
    void OnApplicationPause(bool paused) override;
    void SetTextSource(TextSource texts) override { _texts = std::move(texts); }

    void SetRewardedVideoServerParameters(const AdServerParameters& parameters) override;
    void ClearRewardedVideoServerParameters() override { _serverParameters.clear(); }
    bool IsRewardedVideoAvailable() override;
    bool IsRewardedVideoPlacementCapped(const std::string& placementName) override;
    void ShowRewardedVideo() override { ShowRewardedVideo(DefaultPlacement); }
    void ShowRewardedVideo(const std::string& placementName) override;

    void LoadInterstitial() override;
    bool IsInterstitialReady() override { return _initialized && _interstitialReady; }
    bool IsInterstitialPlacementCapped(const std::string& placementName) override;
    void ShowInterstitial() override { ShowInterstitial(""); }
    void ShowInterstitial(const std::string& placementName) override;

    bool IsOfferwallAvailable() override { return _initialized && _offerwallAvailable; }
    void ShowOfferwall() override;

    void LoadBanner(AdBannerSize size, AdBannerPosition position) override { LoadBanner(size, position, ""); }
    void LoadBanner(AdBannerSize size, AdBannerPosition position, const std::string& placementName) override;
    void DestroyBanner() override;

    // How it answers from now on.
    void Apply(const AdMediationSettings& settings);
    // One word of AdMediationSettings; false for an unknown word. "available" also lifts the
    // caps set on single placements.
    bool ApplyWord(std::string_view word);
    void SetRewardedVideoAvailable(bool available);
    void SetPlacementCapped(const std::string& placementName, bool capped);
    void SetAllPlacementsCapped(bool capped) { _allPlacementsCapped = capped; }
    void SetInterstitialLoadFails(bool fails) { _interstitialLoadFails = fails; }
    void SetInterstitialPlacementCapped(const std::string& placementName, bool capped);
    void SetOfferwallAvailable(bool available);
    void SetVideoSeconds(float seconds) { _videoSeconds = seconds > 0 ? seconds : DefaultVideoSeconds; }
    void SetReward(std::string rewardName, int amount);

    // The rewarded video on the screen.
    bool IsVideoShowing() const;
    AdMediationOverlay* Overlay() const { return _overlay.Get(); }
    const std::string& ShownPlacement() const { return _shownPlacement; }
    // Plays it to its end at once (the reward unless already earned, then the close); false
    // when no video shows.
    bool WatchToEnd();
    // Closes it now, with no reward if none was earned yet; false when no video shows.
    bool CloseVideo();

    bool IsInitialized() const { return _initialized; }
    const std::string& AppKey() const { return _appKey; }
    bool Paused() const { return _paused; }
    bool BannerShown() const { return _bannerShown; }
    const std::string& BannerPlacement() const { return _bannerPlacement; }
    const AdServerParameters& ServerParameters() const { return _serverParameters; }
    int RewardedVideosShown() const { return _rewardedShown; }
    int InterstitialsShown() const { return _interstitialsShown; }

    // The pump's frame call: raises what was posted in earlier frames, oldest first.
    void DeliverDue(long frame);

private:
    struct Pending {
        long frame;
        std::function<void()> raise;
    };
    // Raises `raise` during the next frame.
    void Post(std::function<void()> raise);
    void EarnReward();
    void FinishVideo();
    void RefuseVideo(int code, const std::string& description);
    std::string Text(const std::string& key) const;

    TextSource _texts;
    bool _initialized = false;
    std::string _appKey;
    bool _paused = false;

    bool _rewardedAvailable = true;
    bool _allPlacementsCapped = false;
    std::set<std::string> _cappedPlacements;
    AdServerParameters _serverParameters;
    float _videoSeconds = DefaultVideoSeconds;
    std::string _rewardName = DefaultRewardName;
    int _rewardAmount = 1;
    Ref<AdMediationOverlay> _overlay;
    std::string _shownPlacement;
    int _rewardedShown = 0;

    bool _interstitialLoadFails = false;
    bool _interstitialReady = false;
    std::set<std::string> _cappedInterstitials;
    int _interstitialsShown = 0;

    bool _offerwallAvailable = false;
    bool _bannerShown = false;
    std::string _bannerPlacement;

    Ref<AdMediationPump> _pump;
    std::vector<Pending> _pending;
};

}  // namespace Platform
