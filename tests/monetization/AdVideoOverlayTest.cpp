/*
 * Follows one simulated rewarded video on screen: the countdown, the reward, the close and the
 * removal of the overlay. The fixture listens to the events of the ad service itself, and a string
 * collects their names so that tests can compare the whole sequence. Videos start through the
 * manager and end by waiting, by the close button or by a direct command to the provider.
 */
#include "platform/ui/Image.h"
#include "tests/monetization/AdsFixture.h"

using Platform::AdMediationOverlay;

namespace {

class AdVideoOverlayTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        auto& video = ads->Events().rewardedVideo;
        // Rewarded and Closed each get two subscribers: one keeps the data or the count, the other
        // adds to the order string.
        video.Rewarded.Subscribe([this](const Platform::AdPlacement& p) { rewards.push_back(p); });
        video.Closed.Subscribe([this] { ++closes; });
        video.Opened.Subscribe([this] { order += "opened "; });
        video.Started.Subscribe([this] { order += "started "; });
        video.Ended.Subscribe([this] { order += "ended "; });
        video.Rewarded.Subscribe([this](const Platform::AdPlacement&) { order += "rewarded "; });
        video.Closed.Subscribe([this] { order += "closed "; });
    }
    // Call this only while a video is up: the provider's overlay pointer is null once a closed
    // video has been removed, and this dereferences it.
    AdMediationOverlay& Overlay() { return *ads->Overlay(); }
    std::string CountdownText() { return Overlay().CountdownLabel()->text; }

    std::vector<Platform::AdPlacement> rewards;
    int closes = 0;
    std::string order;
};

TEST_F(AdVideoOverlayTest, CountsDownEarnsTheRewardThenClosesByItself) {
    manager->ShowRewardVideoWithPlacement("SkipLevelVideo");
    ASSERT_NE(ads->Overlay(), nullptr);
    auto* canvas = Overlay().Owner().GetComponent<Platform::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortOrder, AdMediationOverlay::SortOrder);
    EXPECT_EQ(Overlay().TitleLabel()->text, "Advertisement");
    EXPECT_EQ(CountdownText(), "Reward in 5 s");
    EXPECT_EQ(order, "opened started ");

    // The label rounds up the time left. After 1.5 s, 3.5 s remain and it says 4; after 4.5 s, 0.5
    // s remains and it says 1. The wait of 0.6 s then passes 5 s and earns the reward.
    Wait(1.5f);
    EXPECT_EQ(CountdownText(), "Reward in 4 s");
    Wait(3);
    EXPECT_EQ(CountdownText(), "Reward in 1 s");
    EXPECT_TRUE(rewards.empty());
    Wait(0.6f);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].placementName, "SkipLevelVideo");
    EXPECT_EQ(rewards[0].rewardAmount, 1);
    EXPECT_EQ(CountdownText(), "Reward earned!");
    EXPECT_EQ(closes, 0);

    // With the reward shown for its full time, the video closes without a press.
    Wait(Platform::AdMediationSimulated::RewardShownSeconds);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(order, "opened started ended rewarded closed ");
    // The overlay object is gone one frame after the close, not necessarily within it.
    Frame();
    EXPECT_EQ(ads->Overlay(), nullptr);
    EXPECT_EQ(engine->GetScene().Find(AdMediationOverlay::ObjectName), nullptr);
    // Time after the end must bring no second close or reward.
    Wait(2);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(rewards.size(), 1u);
}

TEST_F(AdVideoOverlayTest, ShapesMoveWhileTheVideoPlays) {
    manager->ShowRewardVideoWithPlacement("SkipLevelVideo");
    auto* shape = engine->GetScene().Find("Shape0");
    ASSERT_NE(shape, nullptr);
    const Platform::Vec2 before = Platform::RectTransform::Of(*shape).anchoredPosition;
    Wait(0.5f);
    const Platform::Vec2 after = Platform::RectTransform::Of(*shape).anchoredPosition;
    // Adding both distances accepts movement in either direction on either axis.
    EXPECT_GT(std::abs(after.x - before.x) + std::abs(after.y - before.y), 10);
}

TEST_F(AdVideoOverlayTest, CloseButtonPressedBeforeTheEndClosesWithoutReward) {
    manager->ShowRewardVideoWithPlacement("SkipLevelVideo");
    Wait(1);
    ASSERT_TRUE(TapButton(AdMediationOverlay::CloseButtonName));
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(rewards.empty());
    // Longer than the countdown would have taken, so a timer still running after the close would
    // be caught here.
    Wait(AdsFixture::Countdown() + 2);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(rewards.empty());
    EXPECT_FALSE(TapButton(AdMediationOverlay::CloseButtonName));
}

TEST_F(AdVideoOverlayTest, CloseButtonAfterTheRewardClosesAtOnceAndGrantsOnce) {
    manager->ShowRewardVideoWithPlacement("SkipLevelVideo");
    Wait(AdsFixture::Countdown());
    ASSERT_EQ(rewards.size(), 1u);
    ASSERT_TRUE(TapButton(AdMediationOverlay::CloseButtonName));
    EXPECT_EQ(closes, 1);
    // The video would have closed by itself within this time, so a second close or grant would
    // show up in the counts.
    Wait(2);
    EXPECT_EQ(rewards.size(), 1u);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(counts.skipLevel, 1);
}

TEST_F(AdVideoOverlayTest, TakesEveryPressAwayFromTheGameUnderIt) {
    Platform::Scene& scene = engine->GetScene();
    Platform::GameObject* under = scene.CreateObject("UnderButton", &scene.Find("MainCanvas")->GetTransform());
    Platform::RectTransform::Of(*under).sizeDelta = {1080, 1920};
    under->AddComponent<Platform::Image>();
    int clicks = 0;
    under->AddComponent<Platform::Button>()->OnClick.Subscribe([&] { ++clicks; });
    // First shows that the button does react when nothing covers it. Without this, an unchanged
    // count later could just mean a button that never worked.
    ASSERT_TRUE(TapButton("UnderButton"));
    ASSERT_EQ(clicks, 1);

    manager->ShowRewardVideoWithPlacement("SkipLevelVideo");
    Frame();
    // The press goes straight to a point on the screen, since it must land on the overlay and miss
    // the close button; the video is still showing afterwards.
    engine->GetInput().QueueDown({540, 1500});
    Frame();
    engine->GetInput().QueueUp();
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(ads->IsVideoShowing());
}

TEST_F(AdVideoOverlayTest, DriverCommandsFinishOrAbandonTheShownVideoAtOnce) {
    // With no video up, both commands return false and do nothing else that a test would see as a
    // reward or a close.
    EXPECT_FALSE(ads->WatchToEnd());
    EXPECT_FALSE(ads->CloseVideo());
    manager->ShowRewardVideoWithPlacement("SkipLevelVideo");
    // The command goes through the full sequence within the call, without a frame in between.
    ASSERT_TRUE(ads->WatchToEnd());
    EXPECT_EQ(order, "opened started ended rewarded closed ");
    EXPECT_EQ(counts.skipLevel, 1);

    order.clear();
    manager->ShowRewardVideoWithPlacement("SkipLevelVideo");
    ASSERT_TRUE(ads->CloseVideo());
    // An abandoned video skips both "ended" and "rewarded", so the grant count stays at the one
    // from the first video.
    EXPECT_EQ(order, "opened started closed ");
    EXPECT_EQ(counts.skipLevel, 1);
}

TEST_F(AdVideoOverlayTest, SpeaksThePlayersLanguage) {
    // The language is chosen before the video is shown, so the overlay is built with it.
    Localization::LocalizationSystem::SetLanguage(Localization::LocalizationSystem::Language::Russian);
    manager->ShowRewardVideoWithPlacement("SkipLevelVideo");
    EXPECT_EQ(Overlay().TitleLabel()->text, "Реклама");
    EXPECT_EQ(CountdownText(), "Награда через 5 с");
    // The caption is a text on a child of the close button, so it is looked up from the button's
    // object.
    auto* caption = Overlay().CloseButton()->Owner().GetComponentInChildren<Platform::Text>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text, "Закрыть");
}

}  // namespace
