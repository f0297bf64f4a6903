/*
 * Checks two paths: a rewarded video ending in one of the coordinator's reward events, and an
 * interstitial attempt ending in SkipAdReward. Some tests play ads through the manager and the
 * simulated provider, letting frames pass; others raise the manager's reward and close
 * notifications by hand to control their order. The rule behind the video tests is that a reward
 * is only remembered when it is earned, then granted and reported as "watched_ad" at the next
 * close. The remaining tests cover refused videos, a duplicate coordinator and a disabled one.
 */
#include "tests/monetization/AdsFixture.h"

using Advertising::AdWrapper;

namespace {

class AdWrapperTest : public AdsFixture {
protected:
    // The two notifications of a watched video, as the mediation wrapper raises them.
    void Rewarded(const std::string& placement) { manager->AdRewardRequestSuccess.Raise(placement); }
    // The close carries no placement, so what it grants depends on what the coordinator kept from
    // the last reward notification.
    void Closed() { manager->AdRewardClosed.Raise(); }
};

TEST_F(AdWrapperTest, WatchedSkipVideoGrantsTheSkipOnceOnClose) {
    manager->ShowRewardVideoWithPlacement(AdWrapper::SkipLevelVideo);
    ASSERT_TRUE(ads->IsVideoShowing());
    Wait(Countdown());
    // Earned, not yet granted: the reward waits for the close.
    EXPECT_TRUE(wrapper->_adRewarded);
    EXPECT_EQ(counts.skipLevel, 0);
    EXPECT_TRUE(WatchedAdPlacements().empty());

    // Nobody taps here: the video closes by itself RewardShownSeconds after the reward. The extra
    // 0.1 s is six frames of slack.
    Wait(Platform::AdMediationSimulated::RewardShownSeconds + 0.1f);
    EXPECT_FALSE(ads->IsVideoShowing());
    EXPECT_EQ(counts.skipLevel, 1);
    EXPECT_EQ(counts.Rewards(), 1);
    EXPECT_EQ(WatchedAdPlacements(), std::vector<std::string>{"SkipLevelVideo"});
    EXPECT_FALSE(wrapper->_adRewarded);
    // Granting also puts the remembered placement back to the default, so a finished video leaves
    // no name behind for the next one.
    EXPECT_EQ(wrapper->_placementName, "DefaultRewardedVideo");
    EXPECT_EQ(log.Count("You watch the video from placement: SkipLevelVideo"), 1);

    Wait(2);
    EXPECT_EQ(counts.skipLevel, 1);
}

TEST_F(AdWrapperTest, EachPlacementRaisesItsOwnEventAndEveryOneIsReported) {
    struct Case {
        const char* placement;
        int doubling, skinCoins, skipLevel;
    } cases[] = {{"DefaultRewardedVideo", 1, 0, 0},
                 {"SkinWindowVideo", 0, 1, 0},
                 {"SkipLevelVideo", 0, 0, 1},
                 {"skiplevelvideo", 0, 0, 0},  // exact, case-sensitive comparison
                 {"ShopVideo", 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        // The counters run on through the whole loop, so each case compares against a snapshot,
        // while analytics and the log are emptied to allow exact totals.
        const RewardCounts before = counts;
        Platform::Analytics::ResetSession();
        log.Clear();
        Rewarded(c.placement);
        Closed();
        EXPECT_EQ(counts.doubling - before.doubling, c.doubling);
        EXPECT_EQ(counts.skinCoins - before.skinCoins, c.skinCoins);
        EXPECT_EQ(counts.skipLevel - before.skipLevel, c.skipLevel);
        EXPECT_EQ(WatchedAdPlacements(), std::vector<std::string>{c.placement});
        // The sum is compared with 0 before the ?: applies. SkinWindowVideo gives 0+1+0 = 1, so no
        // "Default case" line is expected; ShopVideo gives 0, so exactly one is.
        EXPECT_EQ(log.Count("Default case"), c.doubling + c.skinCoins + c.skipLevel == 0 ? 1 : 0);
    }
}

TEST_F(AdWrapperTest, VideoClosedEarlyGrantsNothing) {
    manager->ShowRewardVideoWithPlacement(AdWrapper::SkipLevelVideo);
    Wait(2);
    ASSERT_TRUE(TapButton(Platform::AdMediationOverlay::CloseButtonName));
    EXPECT_FALSE(ads->IsVideoShowing());
    // A whole countdown passes after the early close, to show that the abandoned video does not go
    // on to earn its reward.
    Wait(Countdown());
    EXPECT_EQ(counts.Rewards(), 0);
    EXPECT_TRUE(WatchedAdPlacements().empty());
    EXPECT_FALSE(wrapper->_adRewarded);
}

TEST_F(AdWrapperTest, TwoClosesAfterOneRewardGrantOnce) {
    Rewarded(AdWrapper::SkipLevelVideo);
    Closed();
    // The first close used up the pending reward, so this one finds nothing to grant or report.
    Closed();
    EXPECT_EQ(counts.skipLevel, 1);
    EXPECT_EQ(WatchedAdPlacements().size(), 1u);
}

TEST_F(AdWrapperTest, LateRewardWaitsForTheNextCloseUnderTheLastPlacementNamed) {
    // This close comes before any reward and must do nothing, neither granting now nor affecting
    // the reward that follows.
    Closed();
    Rewarded(AdWrapper::SkipLevelVideo);
    Rewarded(AdWrapper::SkinWindowVideo);  // overwrites the pending placement
    EXPECT_EQ(counts.Rewards(), 0);
    Closed();
    EXPECT_EQ(counts.skinCoins, 1);
    EXPECT_EQ(counts.skipLevel, 0);
    EXPECT_EQ(WatchedAdPlacements(), std::vector<std::string>{"SkinWindowVideo"});
}

TEST_F(AdWrapperTest, NoVideoOpensThePopUpForKnownPlacementsOnly) {
    ads->SetRewardedVideoAvailable(false);
    struct Case {
        const char* placement;
        bool popUp;
    } cases[] = {{"SkipLevelVideo", true}, {"DefaultRewardedVideo", true}, {"SkinWindowVideo", true},
                 {"ShopVideo", false},     {"skiplevelvideo", false},     {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        manager->ShowRewardVideoWithPlacement(c.placement);
        Frame();
        std::vector<Windows::Window*> open = OpenWindows();
        // Expecting exactly one window also shows that the previous case's pop-up is gone and that
        // no second one was stacked on it.
        ASSERT_EQ(open.size(), c.popUp ? 1u : 0u);
        if (c.popUp) {
            auto* popUp = dynamic_cast<Windows::PopUpNotifyWindow*>(open[0]);
            ASSERT_NE(popUp, nullptr);
            // The player reads the localised notice, never the mediation's own message.
            EXPECT_EQ(popUp->_notifyTmp->text, "No video available right now. Please try again later.");
            // The pop-up goes away by itself after ShowSeconds; waiting past that lets the next
            // case start with no window open.
            Wait(Windows::PopUpNotifyWindow::ShowSeconds + 0.5f);
            EXPECT_TRUE(OpenWindows().empty());
        }
        EXPECT_EQ(counts.Rewards(), 0);
    }
}

TEST_F(AdWrapperTest, CappedPlacementOpensThePopUpWithTheNoticeText) {
    ads->SetPlacementCapped(AdWrapper::SkipLevelVideo, true);
    manager->ShowRewardVideoWithPlacement(AdWrapper::SkipLevelVideo);
    // No frame has run since the request: a capped placement opens the pop-up within the call
    // itself.
    std::vector<Windows::Window*> open = OpenWindows();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(dynamic_cast<Windows::PopUpNotifyWindow&>(*open[0])._notifyTmp->text,
              Localization::LocalizationSystem::Localize("ads_notify"));
    EXPECT_FALSE(ads->IsVideoShowing());
}

TEST_F(AdWrapperTest, FailedInterstitialLoadRaisesSkipAdRewardOnceOnTheNextFrame) {
    ads->SetInterstitialLoadFails(true);
    manager->LoadInterstitial();
    // The failure is not reported inside LoadInterstitial; it arrives with the next frame, so the
    // count is still 0 here.
    EXPECT_EQ(counts.skipAdReward, 0);
    Frame();
    EXPECT_EQ(counts.skipAdReward, 1);
    Wait(1);
    EXPECT_EQ(counts.skipAdReward, 1);
    EXPECT_EQ(log.CountContaining("Interstitial load failed"), 1);

    // A load that succeeds only says it is ready.
    ads->SetInterstitialLoadFails(false);
    manager->LoadInterstitial();
    Wait(0.5f);
    EXPECT_EQ(counts.skipAdReward, 1);
    EXPECT_TRUE(ads->IsInterstitialReady());
}

TEST_F(AdWrapperTest, EveryEndOfAnInterstitialAttemptRaisesSkipAdReward) {
    manager->ShowInterstitial("LevelEnd");  // nothing loaded: refused at once
    EXPECT_EQ(counts.skipAdReward, 1);
    manager->LoadInterstitial();
    // The load needs this frame to finish; without it the next show would be refused like the
    // first.
    Frame();
    manager->ShowInterstitial("LevelEnd");  // shown: succeeded on the next frame
    EXPECT_EQ(counts.skipAdReward, 1);
    Frame();
    EXPECT_EQ(counts.skipAdReward, 2);
    EXPECT_EQ(ads->InterstitialsShown(), 1);
    EXPECT_EQ(counts.Rewards(), 0);
}

TEST_F(AdWrapperTest, ACopyFromAReloadedSceneRemovesItselfAndTheFirstCarriesOn) {
    Platform::GameObject* copy = engine->GetScene().CreateObject("AdWrapper");
    copy->AddComponent<AdWrapper>();
    EXPECT_EQ(AdWrapper::Instance(), wrapper);
    Rewarded(AdWrapper::SkipLevelVideo);  // still in the copy's last frame
    // The counters watch only the first coordinator, so a copy that also listened would show up as
    // a second "watched_ad" entry, which the size check below catches.
    Closed();
    EXPECT_EQ(counts.skipLevel, 1);
    EXPECT_EQ(WatchedAdPlacements().size(), 1u);
    Frame();
    EXPECT_EQ(engine->GetScene().Find("AdWrapper"), &wrapper->Owner());
    int wrappers = 0;
    // Adds 1 for each object of that name, because Find alone returns one object and would not
    // reveal a surviving copy.
    for (const auto& o : engine->GetScene().Objects()) wrappers += o->Name() == "AdWrapper";
    EXPECT_EQ(wrappers, 1);
}

TEST_F(AdWrapperTest, DisabledCoordinatorNoLongerListens) {
    wrapper->SetEnabled(false);
    Rewarded(AdWrapper::SkipLevelVideo);
    Closed();
    EXPECT_EQ(counts.skipLevel, 0);
    wrapper->SetEnabled(true);
    // The pair raised while disabled left nothing behind, and enabling subscribes once: the total
    // is 1, not 2.
    Rewarded(AdWrapper::SkipLevelVideo);
    Closed();
    EXPECT_EQ(counts.skipLevel, 1);
}

}  // namespace
