#pragma once
#include <functional>
#include <string>
#include <vector>

#include "foundation/SingletonComponent.h"
#include "platform/Event.h"

namespace Platform {
class AdMediation;
struct AdError;
struct AdPlacement;
}  // namespace Platform

namespace Advertising {

// The game's only contact with the ad-mediation service. Starts the service once, checks
// availability and capping before every show (never remembering an answer), keeps the music
// off while a rewarded video plays and turns the service's notifications into five events.
// Created on first use; lives for the whole run.
class AdMediationManager : public SingletonComponent<AdMediationManager> {
public:
    // What a server-side reward callback would carry; nothing makes one yet.
    struct AdRewardRequest {
        std::string token;
        std::string placementName;
        std::string eventId;
    };

    Platform::Event<const std::string&> AdRewardRequestSuccess;  // placement name: a video earned its reward
    Platform::Event<> AdRewardClosed;                            // a rewarded video was closed
    Platform::Event<> InterstitialVideoSuccess;                  // an interstitial finished or will not come
    Platform::Event<const std::string&, const std::string&> AdRewardVideoNotAvailable;      // placement, message
    Platform::Event<const std::string&, const std::string&> InterstitialVideoNotAvailable;  // placement, message

    // Starts the service with AdSettings::AppKey and subscribes to its notifications.
    void Init() override;
    void InitEvents();

    void ShowRewardVideoWithPlacement(const std::string& placementName);
    // No video available, or the placement capped: AdRewardVideoNotAvailable and nothing else.
    // Otherwise the video shows and the music goes off until it is closed.
    void ShowRewardVideo(const std::string& placement);
    // A video without placement, when one is available; no event, music left alone.
    void ShowRewardVideo();
    void LoadInterstitial();
    void ShowInterstitialVideoWithPlacement(const std::string& placementName);
    // Nothing ready, or the placement capped: InterstitialVideoNotAvailable.
    void ShowInterstitial(const std::string& placement);
    void ShowInterstitial();
    void LoadBanner();
    void LoadBanner(const std::string& placement);
    void DestroyBanner();
    void ShowOfferwall();

    // The application was paused (true) or resumed (false): the service is told.
    void OnApplicationPause(bool paused);
    // A shown rewarded video holds the music off until it closes.
    bool MusicMutedByVideo() const;

    static std::string CappedRewardedMessage(const std::string& placement);
    static std::string CappedInterstitialMessage(const std::string& placement);
    static std::string InterstitialNotReadyMessage();

protected:
    void Awake() override;
    void OnDestroy() override;
    unsigned UpdateNeeds() const override { return 0; }

private:
    // Subscribes `handler` to a notification of the service for as long as this object lives.
    template <class... Args, class Handler>
    void Listen(Platform::Event<Args...>& event, Handler handler);
    void OnRewarded(const Platform::AdPlacement& placement);
    void OnRewardedVideoClosed();
    void OnInterstitialDone(const char* what, const Platform::AdError* error);
    void MusicOffForVideo();
    void RestoreMusic();

    Platform::AdMediation* _service = nullptr;
    std::vector<Platform::Subscription> _subscriptions;
    Platform::Subscription _pauseSubscription;
};

}  // namespace Advertising
