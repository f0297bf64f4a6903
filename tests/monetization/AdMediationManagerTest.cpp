/*
 * Drives the ad manager against the simulated ad service that the fixture provides. The test class
 * subscribes to the manager's events and stores them in lists and counters, while the tests set
 * how the service answers through ads and let time pass with Frame and Wait. They then compare the
 * recorded events, the log lines and the music switch, which shows which outcomes raise an event
 * and which only write a line.
 */
#include "sound/SoundManager.h"
#include "tests/monetization/AdsFixture.h"

using Advertising::AdMediationManager;

namespace {

class AdMediationManagerTest : public AdsFixture {
protected:
    void SetUp() override {
        // The base setup has to run first, because the subscriptions below need its manager.
        AdsFixture::SetUp();
        manager->AdRewardVideoNotAvailable.Subscribe(
            [this](const std::string& p, const std::string& m) { notAvailable.push_back({p, m}); });
        manager->InterstitialVideoNotAvailable.Subscribe(
            [this](const std::string& p, const std::string& m) { interstitialNotAvailable.push_back({p, m}); });
        manager->InterstitialVideoSuccess.Subscribe([this] { ++interstitialDone; });
        manager->AdRewardRequestSuccess.Subscribe([this](const std::string& p) { rewarded.push_back(p); });
        manager->AdRewardClosed.Subscribe([this] { ++closed; });
    }
    SoundPool::SoundManager& Sound() { return *SoundPool::SoundManager::Instance(); }

    // One raised "not available" event. The defaulted comparison lets a test compare a whole list
    // at once, so an extra or missing event fails as well as a wrong message.
    struct Refusal {
        std::string placement, message;
        bool operator==(const Refusal&) const = default;
    };
    std::vector<Refusal> notAvailable, interstitialNotAvailable;
    std::vector<std::string> rewarded;
    int interstitialDone = 0, closed = 0;
};

TEST_F(AdMediationManagerTest, StartsTheServiceOnceWithTheApplicationKey) {
    EXPECT_TRUE(ads->IsInitialized());
    EXPECT_EQ(ads->AppKey(), "8e2f7a0b4");
    EXPECT_EQ(AdMediationManager::Instance(), manager);
    EXPECT_EQ(log.CountContaining("started with application key"), 1);
    EXPECT_EQ(log.CountContaining("integration is valid"), 1);
}

TEST_F(AdMediationManagerTest, RefusalsRaiseNotAvailableWithTheirMessageAndLeaveTheMusicAlone) {
    const std::string notice = Localization::LocalizationSystem::Localize("ads_notify");
    // The lookup must give a text and not hand back the key, or the comparisons below would prove
    // little.
    ASSERT_NE(notice, "ads_notify");
    struct Case {
        const char* name;
        bool available, capped;
        std::string message;
    } cases[] = {
        {"no video", false, false, notice},
        // Availability is asked first: an unavailable capped placement gets the notice.
        {"no video, capped", false, true, notice},
        {"capped", true, true, "RewardedVideoPlacement: SkipLevelVideo is Capped. Try later."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both answers are set anew and the list is emptied for each case, so exactly one refusal
        // is expected and nothing carries over from the case before.
        notAvailable.clear();
        ads->SetRewardedVideoAvailable(c.available);
        ads->SetPlacementCapped("SkipLevelVideo", c.capped);
        manager->ShowRewardVideoWithPlacement("SkipLevelVideo");
        EXPECT_EQ(notAvailable, (std::vector<Refusal>{{"SkipLevelVideo", c.message}}));
        EXPECT_FALSE(ads->IsVideoShowing());
        EXPECT_TRUE(Sound().MusicEnabled());
    }
}

TEST_F(AdMediationManagerTest, AnswersAreAskedAgainForEveryRequest) {
    ads->SetRewardedVideoAvailable(false);
    manager->ShowRewardVideoWithPlacement("SkipLevelVideo");
    ASSERT_EQ(notAvailable.size(), 1u);
    ads->SetRewardedVideoAvailable(true);
    manager->ShowRewardVideoWithPlacement("SkipLevelVideo");
    // The count stays at the one refusal from before: the second request asked the service again
    // and led to a video, not to another event.
    EXPECT_EQ(notAvailable.size(), 1u);
    EXPECT_TRUE(ads->IsVideoShowing());
    EXPECT_EQ(ads->ShownPlacement(), "SkipLevelVideo");
}

TEST_F(AdMediationManagerTest, ShownVideoClearsServerParametersAndSwitchesMusicOffUntilItsClose) {
    // Parameters are put in place first, so that the empty map after the call shows the manager
    // cleared them.
    ads->SetRewardedVideoServerParameters({{"level", "3"}});
    manager->ShowRewardVideoWithPlacement("SkipLevelVideo");
    EXPECT_TRUE(ads->ServerParameters().empty());
    EXPECT_EQ(log.Count("ShowRewardVideoWithPlacement: SkipLevelVideo"), 1);
    EXPECT_FALSE(Sound().MusicEnabled());
    // This reaches the reward but not the close: the video stays open for a while after it is
    // earned, so the music must still be off.
    Wait(Countdown());
    EXPECT_EQ(rewarded, std::vector<std::string>{"SkipLevelVideo"});
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(Sound().MusicEnabled());
    // Finishing a video whose reward is already given must only close it; the reward count below
    // stays at one.
    ASSERT_TRUE(ads->WatchToEnd());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewarded.size(), 1u);  // earned once, however it ends
    // No game controller here: the switch goes back to what it was before the video.
    EXPECT_TRUE(Sound().MusicEnabled());
}

TEST_F(AdMediationManagerTest, VideoWithoutPlacementRaisesNothingAndLeavesTheMusicAlone) {
    manager->ShowRewardVideo();
    EXPECT_TRUE(ads->IsVideoShowing());
    EXPECT_EQ(ads->ShownPlacement(), "DefaultRewardedVideo");
    EXPECT_TRUE(Sound().MusicEnabled());
    ads->CloseVideo();
    // Without a placement even an unavailable video raises no event, unlike the same refusal in
    // ShowRewardVideoWithPlacement.
    ads->SetRewardedVideoAvailable(false);
    manager->ShowRewardVideo();
    EXPECT_FALSE(ads->IsVideoShowing());
    EXPECT_TRUE(notAvailable.empty());
}

TEST_F(AdMediationManagerTest, ShowFailureOfTheServiceOnlyWritesALine) {
    manager->ShowRewardVideoWithPlacement("SkipLevelVideo");
    manager->ShowRewardVideoWithPlacement("SkipLevelVideo");  // one is already showing
    // The manager's own checks let the second request through, and the service turns it down. The
    // first video goes on, so nothing is closed and only one counts as shown.
    EXPECT_EQ(log.CountContaining("Rewarded video show failed"), 1);
    EXPECT_TRUE(notAvailable.empty());
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(ads->RewardedVideosShown(), 1);
}

TEST_F(AdMediationManagerTest, InterstitialRefusalsCarryTheirMessages) {
    // Nothing has been loaded yet, so this request gets the "not available" message.
    manager->ShowInterstitialVideoWithPlacement("LevelEnd");
    EXPECT_EQ(log.Count("ShowInterstitialVideoWithPlacement: LevelEnd"), 1);
    manager->LoadInterstitial();
    // A load is answered in the next frame, not inside the call, so the interstitial is ready only
    // after this.
    Frame();
    ads->SetInterstitialPlacementCapped("LevelEnd", true);
    manager->ShowInterstitial("LevelEnd");
    EXPECT_EQ(interstitialNotAvailable,
              (std::vector<Refusal>{{"LevelEnd", "Interstitial Video is not available now.\nTry later."},
                                    {"LevelEnd", "InterstitialVideoPlacement: LevelEnd is Capped. Try later."}}));
    EXPECT_EQ(interstitialDone, 0);
    // The cap holds for LevelEnd alone, and the refused request did not use up the loaded
    // interstitial, so another placement can still show it. That show spends it, which is why the
    // last request finds nothing ready.
    manager->ShowInterstitial("Other");
    Frame();
    EXPECT_EQ(interstitialDone, 1);
    // Without placement: nothing ready now, so only a line and no event.
    manager->ShowInterstitial();
    Frame();
    EXPECT_EQ(interstitialNotAvailable.size(), 2u);
    EXPECT_EQ(interstitialDone, 1);
}

TEST_F(AdMediationManagerTest, FailedInterstitialLoadIsReportedOncePerFailure) {
    ads->SetInterstitialLoadFails(true);
    manager->LoadInterstitial();
    manager->LoadInterstitial();
    EXPECT_EQ(interstitialDone, 0);
    Frame();
    // The counter follows InterstitialVideoSuccess, which the manager raises for a failed load
    // too. Two loads give two events, both with the next frame.
    EXPECT_EQ(interstitialDone, 2);
    // More time adds no event, so a failed load does not keep on reporting.
    Wait(0.5f);
    EXPECT_EQ(interstitialDone, 2);
}

TEST_F(AdMediationManagerTest, BannerAndOfferwallReachTheService) {
    manager->LoadBanner("Bottom");
    EXPECT_TRUE(ads->BannerShown());
    EXPECT_EQ(ads->BannerPlacement(), "Bottom");
    // The banner counts as shown at once, but its load is reported only with the next frame.
    Frame();
    EXPECT_EQ(log.Count("Banner loaded"), 1);
    manager->DestroyBanner();
    EXPECT_FALSE(ads->BannerShown());

    manager->ShowOfferwall();
    EXPECT_EQ(log.Count("ShowOfferwall: the offerwall is not available"), 1);
    ads->SetOfferwallAvailable(true);
    manager->ShowOfferwall();
    // One frame covers both the opening and the closing of the offerwall.
    Frame();
    EXPECT_EQ(log.Count("Offerwall opened"), 1);
    EXPECT_EQ(log.Count("Offerwall closed"), 1);
}

TEST_F(AdMediationManagerTest, ApplicationPauseIsPassedOnAndHoldsTheCountdown) {
    manager->ShowRewardVideoWithPlacement("SkipLevelVideo");
    engine->ApplicationPause.Raise(true);
    EXPECT_TRUE(ads->Paused());
    EXPECT_EQ(log.CountContaining("application paused"), 1);
    // Longer than the whole countdown, so a reward here would mean that time ran on during the
    // pause.
    Wait(Countdown() + 1);
    EXPECT_TRUE(rewarded.empty());
    engine->ApplicationPause.Raise(false);
    EXPECT_FALSE(ads->Paused());
    // After the pause one full countdown is enough to earn the reward.
    Wait(Countdown());
    EXPECT_EQ(rewarded.size(), 1u);
}

}  // namespace
