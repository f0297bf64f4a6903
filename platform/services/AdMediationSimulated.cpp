/*
 * Answers the game's ad calls from a handful of flags instead of a network. A rewarded video runs
 * through an overlay, whose two callbacks come back here to raise the reward and close events, and
 * a refused one is reported within the call itself. Other outcomes mostly go through Post into a
 * queue that the pump object empties in a later frame by calling DeliverDue. Init has to come
 * first: until then shows are refused, loads report a failure, and a change of availability is
 * stored without a notification.
 */
#include "platform/services/AdMediationSimulated.h"

#include <utility>

#include "platform/Engine.h"
#include "platform/Fail.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/services/AdMediationOverlay.h"
#include "platform/services/AdMediationPump.h"

namespace Platform {
namespace {

constexpr const char* Tag = "AdMediation (simulated): ";

// The overlay's words when the game has given no text source.
std::string DefaultText(const std::string& key) {
    if (key == "video_title") return "Advertisement";
    if (key == "video_close") return "Close";
    if (key == "video_reward_earned") return "Reward earned!";
    if (key == "video_countdown") return "Reward in {0} s";
    // A key without a default is shown as it is, so a missing text stays visible on the screen.
    return key;
}

std::string ReplaceArgument(std::string text, std::string_view value) {
    // The search resumes behind the inserted value, so a value that itself holds "{0}" cannot make
    // it loop forever. In "Reward in {0} s" the match is at 10; with "5" put in, the search goes
    // on from 11 and the result is "Reward in 5 s".
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

}  // namespace

// Runs before Init, so settings that differ from the member defaults are taken over without
// posting a notification.
AdMediationSimulated::AdMediationSimulated(AdMediationSettings settings) { Apply(settings); }

AdMediationSimulated::~AdMediationSimulated() {
    if (AdMediationOverlay* overlay = _overlay.Get()) {
        // The overlay's callbacks hold a bare pointer to this provider and the overlay lives on
        // until the end of the frame, so they must be dropped before Close could call them.
        overlay->Detach();
        overlay->Close();
    }
    if (AdMediationPump* pump = _pump.Get()) {
        pump->_provider = nullptr;
        pump->Owner().GetScene().Destroy(&pump->Owner());
    }
}

AdMediationSimulated* AdMediationSimulated::Current() { return dynamic_cast<AdMediationSimulated*>(&Agent()); }

void AdMediationSimulated::ValidateIntegration() { Log::Info(std::string(Tag) + "integration is valid"); }

void AdMediationSimulated::Init(const std::string& appKey) {
    FULCRUM_FAIL_IF(appKey.empty(), std::string(Tag) + "refused to start without an application key");
    if (_initialized && appKey != _appKey)
        Log::Warning(std::string(Tag) + "already started with another application key; keeping " + _appKey);
    // The first key stays for the provider's lifetime; a repeated call with the same key does
    // nothing, not even log.
    if (_initialized) return;
    _initialized = true;
    _appKey = appKey;
    Log::Info(std::string(Tag) + "started with application key " + appKey);
}

void AdMediationSimulated::OnApplicationPause(bool paused) {
    // Kept here as well as passed on, because a video shown during a pause takes its paused state
    // from this field.
    _paused = paused;
    if (AdMediationOverlay* overlay = _overlay.Get()) overlay->SetPaused(paused);
}

void AdMediationSimulated::SetRewardedVideoServerParameters(const AdServerParameters& parameters) {
    _serverParameters = parameters;
}

bool AdMediationSimulated::IsRewardedVideoAvailable() { return _initialized && _rewardedAvailable; }

bool AdMediationSimulated::IsRewardedVideoPlacementCapped(const std::string& placementName) {
    // The blanket cap and the caps on single placements are independent: switching the blanket one
    // off brings back whatever the set still holds.
    return _allPlacementsCapped || _cappedPlacements.count(placementName) > 0;
}

void AdMediationSimulated::ShowRewardedVideo(const std::string& placementName) {
    // The name is settled before the cap check, so the cap, the log and the reward all refer to
    // the same placement.
    const std::string placement = placementName.empty() ? DefaultPlacement : placementName;
    // The first check that matches decides the reported error: with no video available and the
    // placement capped as well, the code is NoAdsToShow (509) and not PlacementCapped (524). The
    // engine check has to precede the use of Engine::Current below.
    if (!_initialized) return RefuseVideo(AdErrorCode::NotInitialized, "The mediation has not been initialised");
    if (!Engine::Exists()) return RefuseVideo(AdErrorCode::NoAdsToShow, "There is no screen to show a video on");
    if (IsVideoShowing()) return RefuseVideo(AdErrorCode::AlreadyShowing, "A video is already showing");
    if (!_rewardedAvailable) return RefuseVideo(AdErrorCode::NoAdsToShow, "No ads to show");
    if (IsRewardedVideoPlacementCapped(placement))
        return RefuseVideo(AdErrorCode::PlacementCapped, "Placement " + placement + " is capped");

    AdMediationOverlay::Texts texts;
    texts.title = Text("video_title");
    texts.close = Text("video_close");
    texts.rewardEarned = Text("video_reward_earned");
    // Copies the formatter and does not capture the provider, so a text source set during the
    // video leaves its countdown alone. The plain texts fall back on their defaults separately
    // from this one.
    texts.countdown = [format = _texts.localizeFormat](int seconds) {
        const std::string value = std::to_string(seconds);
        return format ? format("video_countdown", value) : ReplaceArgument(DefaultText("video_countdown"), value);
    };
    // Set before the overlay exists because EarnReward reads it; it keeps its value after the
    // video has closed.
    _shownPlacement = placement;
    ++_rewardedShown;
    AdMediationOverlay* overlay = AdMediationOverlay::Create(
        Engine::Current().GetScene(), std::move(texts), _videoSeconds, RewardShownSeconds, [this] { EarnReward(); },
        [this] { FinishVideo(); });
    overlay->SetPaused(_paused);
    // Stored before the events are raised, so a listener to Opened already finds the video showing
    // and can close it.
    _overlay.Reset(overlay);
    Log::Info(std::string(Tag) + "showing a rewarded video for placement " + placement);
    Events().rewardedVideo.Opened.Raise();
    Events().rewardedVideo.Started.Raise();
}

void AdMediationSimulated::RefuseVideo(int code, const std::string& description) {
    Log::Warning(std::string(Tag) + "rewarded video refused: " + description);
    Events().rewardedVideo.ShowFailed.Raise(AdError{code, description});
}

// The reward's name and amount are read when the countdown ends, so a SetReward made while the
// video plays still counts for it.
void AdMediationSimulated::EarnReward() {
    Events().rewardedVideo.Ended.Raise();
    Events().rewardedVideo.Rewarded.Raise(AdPlacement{_shownPlacement, _rewardName, _rewardAmount});
}

void AdMediationSimulated::FinishVideo() { Events().rewardedVideo.Closed.Raise(); }

bool AdMediationSimulated::IsVideoShowing() const {
    const AdMediationOverlay* overlay = _overlay.Get();
    // A closed overlay exists until the end of its frame; testing Closed as well lets the next
    // video be shown within that same frame.
    return overlay && !overlay->Closed();
}

bool AdMediationSimulated::WatchToEnd() {
    if (!IsVideoShowing()) return false;
    // A reward listener may close this video and show another, which replaces _overlay. The copy
    // keeps Close aimed at the video that was up when the call began, and it is tested again
    // because that one may be gone.
    Ref<AdMediationOverlay> overlay = _overlay;
    overlay->EarnRewardNow();
    if (overlay) overlay->Close();
    return true;
}

bool AdMediationSimulated::CloseVideo() {
    if (!IsVideoShowing()) return false;
    _overlay->Close();
    return true;
}

void AdMediationSimulated::LoadInterstitial() {
    if (!_initialized) {
        Post([this] { Events().interstitial.LoadFailed.Raise({AdErrorCode::NotInitialized, "Not initialised"}); });
        return;
    }
    if (_interstitialLoadFails) {
        // A failing load also gives up an interstitial that was ready from an earlier load.
        _interstitialReady = false;
        Post([this] { Events().interstitial.LoadFailed.Raise({AdErrorCode::NoFill, "No fill"}); });
        return;
    }
    Post([this] {
        // Readiness changes together with the notification, so after a first load
        // IsInterstitialReady stays false until the frame that raises Ready.
        _interstitialReady = true;
        Events().interstitial.Ready.Raise();
    });
}

bool AdMediationSimulated::IsInterstitialPlacementCapped(const std::string& placementName) {
    return _cappedInterstitials.count(placementName) > 0;
}

void AdMediationSimulated::ShowInterstitial(const std::string& placementName) {
    if (!IsInterstitialReady()) {
        Events().interstitial.ShowFailed.Raise({AdErrorCode::NotReady, "No interstitial is ready"});
        return;
    }
    // Checked before the ready flag is cleared, so a capped show does not use up the loaded
    // interstitial.
    if (IsInterstitialPlacementCapped(placementName)) {
        Events().interstitial.ShowFailed.Raise(
            {AdErrorCode::PlacementCapped, "Placement " + placementName + " is capped"});
        return;
    }
    // Used up at once and not on delivery: a second show in the same frame is refused with
    // NotReady until another load succeeds.
    _interstitialReady = false;
    ++_interstitialsShown;
    Post([this] {
        Events().interstitial.Opened.Raise();
        Events().interstitial.ShowSucceeded.Raise();
        Events().interstitial.Closed.Raise();
    });
}

void AdMediationSimulated::ShowOfferwall() {
    // Availability includes being initialised, so a call before Init also ends here with
    // NoAdsToShow.
    if (!IsOfferwallAvailable()) {
        Events().offerwall.ShowFailed.Raise({AdErrorCode::NoAdsToShow, "The offerwall is not available"});
        return;
    }
    Post([this] {
        Events().offerwall.Opened.Raise();
        Events().offerwall.Closed.Raise();
    });
}

void AdMediationSimulated::LoadBanner(AdBannerSize size, AdBannerPosition position, const std::string& placementName) {
    if (!_initialized) {
        Post([this] { Events().banner.LoadFailed.Raise({AdErrorCode::NotInitialized, "Not initialised"}); });
        return;
    }
    // The banner counts as shown from this call on, while Loaded follows through the queue; size
    // and position are only logged.
    _bannerShown = true;
    _bannerPlacement = placementName;
    Log::Info(std::string(Tag) + "banner " + AdBannerSizeName(size) + " at the " + AdBannerPositionName(position) +
              (placementName.empty() ? "" : " for placement " + placementName));
    Post([this] { Events().banner.Loaded.Raise(); });
}

void AdMediationSimulated::DestroyBanner() {
    _bannerShown = false;
    _bannerPlacement.clear();
}

void AdMediationSimulated::Apply(const AdMediationSettings& settings) {
    // Goes through the setter so that a real change is announced; caps on single placements are
    // left as they are.
    SetRewardedVideoAvailable(settings.rewardedAvailable);
    _allPlacementsCapped = settings.allPlacementsCapped;
    _interstitialLoadFails = settings.interstitialLoadFails;
}

bool AdMediationSimulated::ApplyWord(std::string_view word) {
    if (word == "available") {
        SetRewardedVideoAvailable(true);
        _allPlacementsCapped = false;
        _cappedPlacements.clear();
        return true;
    }
    // Starts from the present state, since one word changes only its own part: "capped" applied
    // while interstitial loads fail must leave them failing, which fresh defaults would undo.
    AdMediationSettings settings;
    settings.rewardedAvailable = _rewardedAvailable;
    settings.allPlacementsCapped = _allPlacementsCapped;
    settings.interstitialLoadFails = _interstitialLoadFails;
    if (!settings.Apply(word)) return false;
    Apply(settings);
    return true;
}

void AdMediationSimulated::SetRewardedVideoAvailable(bool available) {
    if (available == _rewardedAvailable) return;
    _rewardedAvailable = available;
    // The value is captured, so switching off and on again within one frame delivers false and
    // then true, not the final state twice.
    if (_initialized) Post([this, available] { Events().rewardedVideo.AvailabilityChanged.Raise(available); });
}

void AdMediationSimulated::SetPlacementCapped(const std::string& placementName, bool capped) {
    if (capped)
        _cappedPlacements.insert(placementName);
    else
        _cappedPlacements.erase(placementName);
}

void AdMediationSimulated::SetInterstitialPlacementCapped(const std::string& placementName, bool capped) {
    if (capped)
        _cappedInterstitials.insert(placementName);
    else
        _cappedInterstitials.erase(placementName);
}

void AdMediationSimulated::SetOfferwallAvailable(bool available) {
    if (available == _offerwallAvailable) return;
    _offerwallAvailable = available;
    if (_initialized) Post([this, available] { Events().offerwall.Available.Raise(available); });
}

void AdMediationSimulated::SetReward(std::string rewardName, int amount) {
    _rewardName = std::move(rewardName);
    _rewardAmount = amount;
}

void AdMediationSimulated::Post(std::function<void()> raise) {
    if (!Engine::Exists()) {
        Log::Warning(std::string(Tag) + "no engine runs frames; a notification was dropped");
        return;
    }
    Engine& engine = Engine::Current();
    // The reference is empty on the first post and again once the pump's engine has gone, so the
    // pump is made on demand.
    if (!_pump) {
        // What was waiting belonged to an engine that has gone, with its frame numbers.
        _pending.clear();
        GameObject* object = engine.GetScene().CreateObject("AdMediation");
        engine.GetScene().DontDestroyOnLoad(object);
        auto* pump = object->AddComponent<AdMediationPump>();
        pump->_provider = this;
        _pump.Reset(pump);
    }
    _pending.push_back({engine.Time().frameCount, std::move(raise)});
}

void AdMediationSimulated::DeliverDue(long frame) {
    std::vector<Pending> due, later;
    // Only entries from earlier frames are due: at frame 11, entries stamped 10, 10 and 11 split
    // into the first two, in posting order, and the last one, which waits.
    for (Pending& p : _pending) (p.frame < frame ? due : later).push_back(std::move(p));
    // The queue is put back before anything is raised, so a Post made by a listener lands in the
    // live queue and not in the list being walked.
    _pending = std::move(later);
    // A notification may post more; those wait for the next frame.
    for (Pending& p : due) p.raise();
}

std::string AdMediationSimulated::Text(const std::string& key) const {
    return _texts.localize ? _texts.localize(key) : DefaultText(key);
}

}  // namespace Platform
