/*
 * Plays simulated reward videos through the ad manager and checks what the overlay shows, which
 * events come in which order, and whether the reward is granted. A test asks the manager for the
 * "SkipLevelVideo" placement, runs frames or sends a tap or a back, then reads the labels, the
 * recorded events and the counters. Simulated time moves by the frames a test runs, so the
 * countdown checks do not depend on the speed of the machine. Closing and rewarding are checked
 * apart, since a video can close without having earned anything.
 */
#include "platform/ui/Image.h"
#include "tests/monetization/AdsFixture.h"

using Platform::AdMediationOverlay;

namespace {

class AdVideoOverlayTest : public AdsFixture {
protected:
    void SetUp() override {
        // The base must be set up first, as it creates the provider that `ads` points to. The
        // handlers below hold `this`; the fixture takes the provider out in TearDown, before the
        // members they write to are destroyed.
        AdsFixture::SetUp();
        auto& video = ads->Events().rewardedVideo;
        video.Rewarded.Subscribe([this](const Platform::AdPlacement& p) { rewards.push_back(p); });
        video.Closed.Subscribe([this] { ++closes; });
        video.Opened.Subscribe([this] { order += "opened "; });
        video.Started.Subscribe([this] { order += "started "; });
        video.Ended.Subscribe([this] { order += "ended "; });
        video.Rewarded.Subscribe([this](const Platform::AdPlacement&) { order += "rewarded "; });
        video.Closed.Subscribe([this] { order += "closed "; });
    }
    // Valid only while an overlay exists: `ads->Overlay()` is null before a video is shown and
    // again after it has gone, and this dereferences it unchecked.
    AdMediationOverlay& Overlay() { return *ads->Overlay(); }
    std::string CountdownText() { return Overlay().CountdownLabel()->text; }

    std::vector<Platform::AdPlacement> rewards;
    int closes = 0;
    // Event names in the order they came, each followed by a space, so one comparison checks both
    // the sequence and that nothing came twice.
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

    // The label rounds the time left up to whole seconds: 1.5 s into a 5 s video leaves 3.5, shown
    // as 4, and at 4.5 s the remaining 0.5 is shown as 1.
    Wait(1.5f);
    EXPECT_EQ(CountdownText(), "Reward in 4 s");
    Wait(3);
    EXPECT_EQ(CountdownText(), "Reward in 1 s");
    EXPECT_TRUE(rewards.empty());
    // Brings the total to 5.1 s, just past the end, so the reward is in but the overlay still
    // stands with its "Reward earned!" text.
    Wait(0.6f);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].placementName, "SkipLevelVideo");
    EXPECT_EQ(rewards[0].rewardAmount, 1);
    EXPECT_EQ(CountdownText(), "Reward earned!");
    EXPECT_EQ(closes, 0);

    // The 0.1 s already spent past the end is the slack that makes this wait long enough for the
    // overlay to close by itself.
    Wait(Platform::AdMediationSimulated::RewardShownSeconds);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(order, "opened started ended rewarded closed ");
    // One more frame is allowed between the closed event and the overlay object leaving the scene.
    Frame();
    EXPECT_EQ(ads->Overlay(), nullptr);
    EXPECT_EQ(engine->GetScene().Find(AdMediationOverlay::ObjectName), nullptr);
    // Waiting on after the close shows that no late timer raises a second close or reward.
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
    // Sums the movement on both axes, so a shape that travels along just one of them passes too.
    EXPECT_GT(std::abs(after.x - before.x) + std::abs(after.y - before.y), 10);
}

TEST_F(AdVideoOverlayTest, CloseButtonPressedBeforeTheEndClosesWithoutReward) {
    manager->ShowRewardVideoWithPlacement("SkipLevelVideo");
    Wait(1);
    ASSERT_TRUE(TapButton(AdMediationOverlay::CloseButtonName));
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(rewards.empty());
    // Runs well past the moment the reward would have come, to show that the countdown died with
    // the video.
    Wait(AdsFixture::Countdown() + 2);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(rewards.empty());
    EXPECT_FALSE(TapButton(AdMediationOverlay::CloseButtonName));
}

TEST_F(AdVideoOverlayTest, CloseButtonAfterTheRewardClosesAtOnceAndGrantsOnce) {
    manager->ShowRewardVideoWithPlacement("SkipLevelVideo");
    // Stops shortly after the reward, while the overlay is still up, so the close below comes from
    // the button and not from the overlay's own timer.
    Wait(AdsFixture::Countdown());
    ASSERT_EQ(rewards.size(), 1u);
    ASSERT_TRUE(TapButton(AdMediationOverlay::CloseButtonName));
    EXPECT_EQ(closes, 1);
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
    // A control tap: it proves the button can be clicked, without which the unchanged count
    // further down would mean nothing.
    ASSERT_TRUE(TapButton("UnderButton"));
    ASSERT_EQ(clicks, 1);

    manager->ShowRewardVideoWithPlacement("SkipLevelVideo");
    Frame();
    engine->GetInput().QueueDown({540, 1500});
    Frame();
    engine->GetInput().QueueUp();
    Frame();
    EXPECT_EQ(clicks, 1);
    // Still showing means the press was swallowed by the overlay and did not land on its close
    // button either.
    EXPECT_TRUE(ads->IsVideoShowing());
}

// The back (Esc, a phone's or the browser's Back) during the video closes the video as its close
// button does, and only the video: the window under it stays until the next back.
TEST_F(AdVideoOverlayTest, BackClosesTheVideoAndNotTheWindowUnderIt) {
    ASSERT_NE(wrapper->_popUpNotifyWindow.Get(), nullptr);
    Windows::WindowManager::Instance()->Open(wrapper->_popUpNotifyWindow.Get(), false, false);
    Frame();
    ASSERT_EQ(OpenWindows().size(), 1u);

    manager->ShowRewardVideoWithPlacement("SkipLevelVideo");
    Frame();
    ASSERT_TRUE(ads->IsVideoShowing());
    engine->GetInput().QueueBack();
    Frame();
    EXPECT_FALSE(ads->IsVideoShowing());
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(OpenWindows().size(), 1u) << "the back went through the video to the window";

    // With the video gone the same key now reaches the window. A whole second is allowed for it to
    // close, and `closes` must stay at 1.
    engine->GetInput().QueueBack();
    Wait(1);
    EXPECT_TRUE(OpenWindows().empty());
    EXPECT_EQ(closes, 1);
}

// On every screen shape the close button, the title, the film and the countdown lie inside the
// screen and none covers another (a phone turned sideways once hid the title behind the film).
TEST_F(AdVideoOverlayTest, FitsEveryScreenShapeWithNothingCovered) {
    struct Shape {
        int width, height;
    };
    for (const Shape shape : {Shape{1080, 1920}, Shape{390, 844}, Shape{844, 390}, Shape{1280, 720}, Shape{768, 1024},
                              Shape{2560, 1080}, Shape{1080, 2520}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        engine->SetScreenSize(shape.width, shape.height);
        manager->ShowRewardVideoWithPlacement("SkipLevelVideo");
        Frame();
        ASSERT_NE(ads->Overlay(), nullptr);
        Platform::Transform& root = ads->Overlay()->GetTransform();
        std::vector<std::pair<std::string, Platform::Rect>> parts;
        // Looks among the direct children of the overlay by name; a part that is renamed or nested
        // deeper is not found, and the count of four below fails.
        for (const char* name : {"Title", "VideoFrame", "Countdown", AdMediationOverlay::CloseButtonName})
            for (int i = 0; i < root.ChildCount(); ++i)
                if (Platform::Transform* child = root.GetChild(i); child->Owner().Name() == name)
                    parts.emplace_back(name, Platform::RectTransform::Of(child->Owner()).ScreenRect());
        ASSERT_EQ(parts.size(), 4u);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const Platform::Rect& r = parts[i].second;
            EXPECT_GE(r.x, -0.5f) << parts[i].first;
            EXPECT_GE(r.y, -0.5f) << parts[i].first;
            EXPECT_LE(r.x + r.width, shape.width + 0.5f) << parts[i].first;
            EXPECT_LE(r.y + r.height, shape.height + 0.5f) << parts[i].first;
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                const Platform::Rect& o = parts[j].second;
                // Two rectangles are apart when they are separated on at least one axis. Half a
                // pixel of overlap is forgiven as rounding: a part ending at 100 and one starting
                // at 99.6 still count as apart.
                const bool apart = r.x + r.width <= o.x + 0.5f || o.x + o.width <= r.x + 0.5f ||
                                   r.y + r.height <= o.y + 0.5f || o.y + o.height <= r.y + 0.5f;
                EXPECT_TRUE(apart) << parts[i].first << " covers " << parts[j].first;
            }
        }
        // Ends this video so that the next shape gets an overlay laid out from the start at its
        // own screen size.
        ASSERT_TRUE(ads->CloseVideo());
        Frame();
    }
}

TEST_F(AdVideoOverlayTest, DriverCommandsFinishOrAbandonTheShownVideoAtOnce) {
    // With no video showing both commands must refuse with false and change nothing.
    EXPECT_FALSE(ads->WatchToEnd());
    EXPECT_FALSE(ads->CloseVideo());
    manager->ShowRewardVideoWithPlacement("SkipLevelVideo");
    ASSERT_TRUE(ads->WatchToEnd());
    // No frame has run since the video was shown: the whole sequence, reward included, happens
    // inside the WatchToEnd call.
    EXPECT_EQ(order, "opened started ended rewarded closed ");
    EXPECT_EQ(counts.skipLevel, 1);

    order.clear();
    manager->ShowRewardVideoWithPlacement("SkipLevelVideo");
    ASSERT_TRUE(ads->CloseVideo());
    // Abandoning leaves out both "ended" and "rewarded", so the skip count below stays at the 1
    // earned by the first video.
    EXPECT_EQ(order, "opened started closed ");
    EXPECT_EQ(counts.skipLevel, 1);
}

TEST_F(AdVideoOverlayTest, SpeaksThePlayersLanguage) {
    // Set before the video is shown, so the texts are checked as the overlay opens with them. The
    // fixture resets the language in TearDown, which keeps Russian out of later tests.
    Localization::LocalizationSystem::SetLanguage(Localization::LocalizationSystem::Language::Russian);
    manager->ShowRewardVideoWithPlacement("SkipLevelVideo");
    EXPECT_EQ(Overlay().TitleLabel()->text, "Реклама");
    EXPECT_EQ(CountdownText(), "Награда через 5 с");
    auto* caption = Overlay().CloseButton()->Owner().GetComponentInChildren<Platform::Text>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text, "Закрыть");
}

}  // namespace
