#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/AdMediationEvents.h"
#include "platform/services/AdMediationTypes.h"

namespace Platform {

// The ad-mediation service: one provider that fetches and plays rewarded videos,
// interstitials, banners and the offerwall, and reports what happened through `Events()`.
// Availability and capping are the provider's answers at the moment they are asked.
//
// One provider serves the whole process; until another is installed it is the simulated one
// (AdMediationSimulated), which is what this platform ships.
class AdMediation {
public:
    // Texts of the provider's own screens, looked up in the game's language: by key, and by key
    // with "{0}" replaced by a value.
    struct TextSource {
        std::function<std::string(const std::string& key)> localize;
        std::function<std::string(const std::string& key, std::string_view value)> localizeFormat;
    };

    virtual ~AdMediation() = default;
    AdMediation(const AdMediation&) = delete;
    AdMediation& operator=(const AdMediation&) = delete;

    // The installed provider, made on first use.
    static AdMediation& Agent();
    // Replaces the provider (a test, a host with a real service); null goes back to a new
    // simulated one. Subscriptions to the old provider's events go with it.
    static void Install(std::unique_ptr<AdMediation> provider);
    // The installed provider, or null when none has been made yet.
    static AdMediation* Peek();

    AdMediationEvents& Events() { return _events; }

    virtual std::string Version() const = 0;
    virtual void ValidateIntegration() = 0;
    virtual void Init(const std::string& appKey) = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    virtual void SetTextSource(TextSource texts) = 0;

    virtual void SetRewardedVideoServerParameters(const AdServerParameters& parameters) = 0;
    virtual void ClearRewardedVideoServerParameters() = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual bool IsRewardedVideoPlacementCapped(const std::string& placementName) = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual void ShowRewardedVideo(const std::string& placementName) = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual bool IsInterstitialPlacementCapped(const std::string& placementName) = 0;
    virtual void ShowInterstitial() = 0;
    virtual void ShowInterstitial(const std::string& placementName) = 0;

    virtual bool IsOfferwallAvailable() = 0;
    virtual void ShowOfferwall() = 0;

    virtual void LoadBanner(AdBannerSize size, AdBannerPosition position) = 0;
    virtual void LoadBanner(AdBannerSize size, AdBannerPosition position, const std::string& placementName) = 0;
    virtual void DestroyBanner() = 0;

protected:
    AdMediation() = default;

private:
    AdMediationEvents _events;
};

}  // namespace Platform
