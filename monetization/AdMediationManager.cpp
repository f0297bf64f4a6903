/*
 * Passes the game's requests for rewarded videos, interstitials, banners and the offerwall to the
 * mediation service, and turns some of its notifications back into events of this class. Init has
 * to run first, because it fetches the service pointer that the request methods test before using
 * it. A show with a placement either reaches the service or raises a not-available event with a
 * message, while one without a placement merely logs a refusal. Notifications arrive through
 * subscriptions gathered in one list, which OnDestroy empties. A rewarded video shown by placement
 * also holds the music off, and the close notification releases it.
 */
#include "monetization/AdMediationManager.h"

#include "gameplay/GameController.h"
#include "localization/LocalizationSystem.h"
#include "monetization/AdSettings.h"
#include "monetization/AdWrapper.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/services/AdMediation.h"
#include "sound/SoundManager.h"

using Platform::AdError;
using Platform::AdPlacement;
using Platform::Log;

namespace Advertising {
namespace {
// Code 7 with the description "timeout" becomes "code 7, timeout"; callers put their own text and
// a colon in front.
std::string ErrorText(const AdError& error) {
    return "code " + std::to_string(error.code) + ", " + error.description;
}
}  // namespace

// Fixed English text, not looked up in the language table, unlike the "ads_notify" message
// ShowRewardVideo sends when no video is available.
std::string AdMediationManager::CappedRewardedMessage(const std::string& placement) {
    return "RewardedVideoPlacement: " + placement + " is Capped. Try later.";
}

std::string AdMediationManager::CappedInterstitialMessage(const std::string& placement) {
    return "InterstitialVideoPlacement: " + placement + " is Capped. Try later.";
}

std::string AdMediationManager::InterstitialNotReadyMessage() {
    return "Interstitial Video is not available now.\nTry later.";
}

void AdMediationManager::Awake() {
    Platform::Engine& engine = Platform::Engine::Current();
    // The handler captures a plain this, so the subscription must not outlive the object;
    // OnDestroy resets it.
    _pauseSubscription = engine.ApplicationPause.Connect([this](bool paused) { OnApplicationPause(paused); });
}

void AdMediationManager::OnDestroy() {
    _pauseSubscription.Reset();
    _subscriptions.clear();
}

void AdMediationManager::Init() {
    SingletonComponent::Init();
    SurviveSceneLoads();
    // Has to be set before InitEvents, which returns without subscribing to anything while the
    // pointer is null.
    _service = &Platform::AdMediation::Agent();
    Log::Info("AdMediationManager: validating the mediation integration");
    _service->ValidateIntegration();
    Log::Info(std::string("AdMediationManager: initialising the mediation with application key ") +
              AdSettings::AppKey + " (service " + _service->Version() + ")");
    // Two lookup functions are handed over instead of finished texts, so each call uses the
    // language current at that moment. This comes before the service's Init so that it has its
    // texts when it starts.
    _service->SetTextSource({Localization::LocalizationSystem::Localize, Localization::LocalizationSystem::LocalizeFormat});
    _service->Init(AdSettings::AppKey);
    InitEvents();
}

// Wraps a handler so that it receives the manager first and the notification's own arguments after
// it. The manager is reached through a Ref asked at delivery time, and the notification is dropped
// when that yields null. The subscription goes into _subscriptions, which keeps it until
// OnDestroy.
template <class... Args, class Handler>
void AdMediationManager::Listen(Platform::Event<Args...>& event, Handler handler) {
    Platform::Ref<AdMediationManager> self(this);
    _subscriptions.push_back(event.Connect([self, handler](Args... args) {
        if (AdMediationManager* manager = self.Get()) handler(*manager, args...);
    }));
}

// Meant to run once: Listen appends without looking for duplicates, so a second call would handle
// every notification twice and raise the reward event twice for one video.
void AdMediationManager::InitEvents() {
    if (!_service) return;
    Platform::AdMediationEvents& sdk = _service->Events();
    // The generic parameter pack lets one logger fit notifications with different arguments, which
    // it ignores. The text is captured by value because the handler outlives this method.
    auto note = [](std::string text) { return [text](AdMediationManager&, auto&&...) { Log::Info(text); }; };
    auto noteError = [](std::string text) {
        return [text](AdMediationManager&, const AdError& error) { Log::Info(text + ": " + ErrorText(error)); };
    };
    auto noteInstance = [](std::string text) {
        return [text](AdMediationManager&, const std::string& id) { Log::Info(text + ", instance " + id); };
    };
    // Joins text, instance and error, for example "Demand-only interstitial load failed, instance
    // 12: code 7, timeout".
    auto noteInstanceError = [](std::string text) {
        return [text](AdMediationManager&, const std::string& id, const AdError& error) {
            Log::Info(text + ", instance " + id + ": " + ErrorText(error));
        };
    };

    auto& video = sdk.rewardedVideo;
    // In the rewarded group, Rewarded and Closed are the two that lead on to events of this class.
    // They stay separate because AdWrapper notes the reward on the first and grants it on the
    // second.
    Listen(video.Rewarded, [](AdMediationManager& m, const AdPlacement& p) { m.OnRewarded(p); });
    Listen(video.Closed, [](AdMediationManager& m) { m.OnRewardedVideoClosed(); });
    Listen(video.Opened, note("Rewarded video opened"));
    Listen(video.Started, note("Rewarded video started"));
    Listen(video.Ended, note("Rewarded video ended"));
    // Logged but not stored, since the show methods ask the service afresh each time.
    Listen(video.AvailabilityChanged, [](AdMediationManager&, bool available) {
        Log::Info(std::string("Rewarded video availability changed: ") + (available ? "available" : "not available"));
    });
    Listen(video.Clicked, [](AdMediationManager&, const AdPlacement& p) {
        Log::Info("Rewarded video clicked, placement " + p.placementName);
    });
    Listen(video.ShowFailed, noteError("Rewarded video show failed"));

    auto& interstitial = sdk.interstitial;
    // A failed load, a successful show and a failed show all end in OnInterstitialDone, so whoever
    // waits for the interstitial can go on in each case. Closed is not used for this and is just
    // logged.
    Listen(interstitial.LoadFailed,
           [](AdMediationManager& m, const AdError& e) { m.OnInterstitialDone("Interstitial load failed", &e); });
    Listen(interstitial.ShowSucceeded,
           [](AdMediationManager& m) { m.OnInterstitialDone("Interstitial show succeeded", nullptr); });
    Listen(interstitial.ShowFailed,
           [](AdMediationManager& m, const AdError& e) { m.OnInterstitialDone("Interstitial show failed", &e); });
    Listen(interstitial.Ready, note("Interstitial ready"));
    Listen(interstitial.Clicked, note("Interstitial clicked"));
    Listen(interstitial.Opened, note("Interstitial opened"));
    Listen(interstitial.Closed, note("Interstitial closed"));

    auto& demandVideo = sdk.demandOnlyRewardedVideo;
    // Demand-only notifications, for videos here and interstitials below, are logged with their
    // instance id and raise no event of this class.
    Listen(demandVideo.Loaded, noteInstance("Demand-only rewarded video loaded"));
    Listen(demandVideo.LoadFailed, noteInstanceError("Demand-only rewarded video load failed"));
    Listen(demandVideo.Opened, noteInstance("Demand-only rewarded video opened"));
    Listen(demandVideo.Closed, noteInstance("Demand-only rewarded video closed"));
    Listen(demandVideo.Rewarded, noteInstance("Demand-only rewarded video rewarded"));
    Listen(demandVideo.ShowFailed, noteInstanceError("Demand-only rewarded video show failed"));
    Listen(demandVideo.Clicked, noteInstance("Demand-only rewarded video clicked"));
    auto& demandInterstitial = sdk.demandOnlyInterstitial;
    Listen(demandInterstitial.Ready, noteInstance("Demand-only interstitial ready"));
    Listen(demandInterstitial.LoadFailed, noteInstanceError("Demand-only interstitial load failed"));
    Listen(demandInterstitial.Opened, noteInstance("Demand-only interstitial opened"));
    Listen(demandInterstitial.Closed, noteInstance("Demand-only interstitial closed"));
    Listen(demandInterstitial.ShowFailed, noteInstanceError("Demand-only interstitial show failed"));
    Listen(demandInterstitial.Clicked, noteInstance("Demand-only interstitial clicked"));

    auto& offerwall = sdk.offerwall;
    Listen(offerwall.Opened, note("Offerwall opened"));
    Listen(offerwall.Closed, note("Offerwall closed"));
    Listen(offerwall.ShowFailed, noteError("Offerwall show failed"));
    Listen(offerwall.CreditsFailed, noteError("Offerwall credits failed"));
    Listen(offerwall.Available, [](AdMediationManager&, bool available) {
        Log::Info(std::string("Offerwall available: ") + (available ? "true" : "false"));
    });
    Listen(offerwall.Credited, [](AdMediationManager&, const std::map<std::string, int>& credits) {
        // Uses find because the map is const and a missing entry should differ from zero: with
        // just "credits" = 5 the line reads "credits 5, totalCredits none".
        auto value = [&](const char* key) {
            auto it = credits.find(key);
            return it == credits.end() ? std::string("none") : std::to_string(it->second);
        };
        Log::Info("Offerwall credited: credits " + value("credits") + ", totalCredits " + value("totalCredits"));
    });

    auto& banner = sdk.banner;
    Listen(banner.Loaded, note("Banner loaded"));
    Listen(banner.LoadFailed, noteError("Banner load failed"));
    Listen(banner.Clicked, note("Banner clicked"));
    Listen(banner.ScreenPresented, note("Banner screen presented"));
    Listen(banner.ScreenDismissed, note("Banner screen dismissed"));
    Listen(banner.LeftApplication, note("Banner left the application"));
}

void AdMediationManager::ShowRewardVideoWithPlacement(const std::string& placementName) {
    if (!_service) return;
    // Clears the parameters before the show, so values set for an earlier video do not go along
    // with this one. Calling ShowRewardVideo directly skips this step.
    _service->ClearRewardedVideoServerParameters();
    Log::Warning("ShowRewardVideoWithPlacement: " + placementName);
    ShowRewardVideo(placementName);
}

// Availability is asked before capping, so a capped placement with no video available gets the
// "ads_notify" text and not the capped message. Both refusals fall through to the single Raise at
// the end, while a started show returns before it.
void AdMediationManager::ShowRewardVideo(const std::string& placement) {
    if (!_service) return;
    std::string message;
    if (!_service->IsRewardedVideoAvailable()) {
        message = Localization::LocalizationSystem::Localize(AdWrapper::AdsNotify);
    } else if (_service->IsRewardedVideoPlacementCapped(placement)) {
        message = CappedRewardedMessage(placement);
    } else {
        _service->ShowRewardedVideo(placement);
        MusicOffForVideo();
        return;
    }
    AdRewardVideoNotAvailable.Raise(placement, message);
}

void AdMediationManager::ShowRewardVideo() {
    if (!_service) return;
    if (_service->IsRewardedVideoAvailable())
        _service->ShowRewardedVideo();
    else
        Log::Info("ShowRewardVideo: no rewarded video is available");
}

// The outcome comes later as a notification: Ready is logged, and LoadFailed raises
// InterstitialVideoSuccess.
void AdMediationManager::LoadInterstitial() {
    if (_service) _service->LoadInterstitial();
}

void AdMediationManager::ShowInterstitialVideoWithPlacement(const std::string& placementName) {
    // Logged ahead of the service check in ShowInterstitial, so the line appears even when the
    // request goes nowhere.
    Log::Warning("ShowInterstitialVideoWithPlacement: " + placementName);
    ShowInterstitial(placementName);
}

void AdMediationManager::ShowInterstitial(const std::string& placement) {
    if (!_service) return;
    std::string message;
    if (!_service->IsInterstitialReady()) {
        message = InterstitialNotReadyMessage();
    } else if (_service->IsInterstitialPlacementCapped(placement)) {
        message = CappedInterstitialMessage(placement);
    } else {
        // No event is raised here; InterstitialVideoSuccess follows when the service reports that
        // the show succeeded or failed.
        _service->ShowInterstitial(placement);
        return;
    }
    InterstitialVideoNotAvailable.Raise(placement, message);
}

void AdMediationManager::ShowInterstitial() {
    if (!_service) return;
    if (_service->IsInterstitialReady())
        _service->ShowInterstitial();
    else
        Log::Info("ShowInterstitial: no interstitial is ready");
}

void AdMediationManager::LoadBanner() {
    if (_service) _service->LoadBanner(Platform::AdBannerSize::Banner, Platform::AdBannerPosition::Bottom);
}

void AdMediationManager::LoadBanner(const std::string& placement) {
    if (_service) _service->LoadBanner(Platform::AdBannerSize::Banner, Platform::AdBannerPosition::Bottom, placement);
}

void AdMediationManager::DestroyBanner() {
    if (_service) _service->DestroyBanner();
}

void AdMediationManager::ShowOfferwall() {
    if (!_service) return;
    if (_service->IsOfferwallAvailable())
        _service->ShowOfferwall();
    else
        Log::Info("ShowOfferwall: the offerwall is not available");
}

void AdMediationManager::OnApplicationPause(bool paused) {
    Log::Info(std::string("AdMediationManager: application ") + (paused ? "paused" : "resumed"));
    // The pause signal is connected in Awake, so the check covers a pause that arrives before Init
    // has set the service.
    if (_service) _service->OnApplicationPause(paused);
}

// Listeners get the placement name alone; the reward's amount and name are just logged, so what
// the player receives is decided elsewhere.
void AdMediationManager::OnRewarded(const AdPlacement& placement) {
    Log::Info("Rewarded video rewarded: " + std::to_string(placement.rewardAmount) + " " + placement.rewardName);
    AdRewardRequestSuccess.Raise(placement.placementName);
}

void AdMediationManager::OnRewardedVideoClosed() {
    Log::Info("Rewarded video closed");
    // Raised before RestoreMusic, so the listeners that grant the reward run before the background
    // music is started again.
    AdRewardClosed.Raise();
    RestoreMusic();
}

// A null error means success and logs the bare text. The event is raised for failures too, so its
// listeners must not take it as proof that an ad was seen.
void AdMediationManager::OnInterstitialDone(const char* what, const AdError* error) {
    Log::Info(error ? std::string(what) + ": " + ErrorText(*error) : std::string(what));
    InterstitialVideoSuccess.Raise();
}

bool AdMediationManager::MusicMutedByVideo() const {
    // HasInstance is asked first, so the answer is simply false while there is no sound manager.
    return SoundPool::SoundManager::HasInstance() && SoundPool::SoundManager::Instance()->MusicHeldOff();
}

void AdMediationManager::MusicOffForVideo() { SoundPool::SoundManager::Instance()->HoldMusicOff(true); }

// Back to the player's own choice, which the sound manager kept while it held the music off.
void AdMediationManager::RestoreMusic() {
    SoundPool::SoundManager* sound = SoundPool::SoundManager::Instance();
    sound->HoldMusicOff(false);
    Controllers::GameController* game = Controllers::GameController::Instance();
    // The hold is lifted first; playback is then requested only if the music setting is on and a
    // game controller exists.
    if (sound->MusicEnabled() && game) game->PlayBackgroundMusic();
}

}  // namespace Advertising
