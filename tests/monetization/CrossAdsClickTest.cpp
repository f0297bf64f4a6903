/*
 * Checks what a press on the promotion button sets off: one "crossAdClicked" report, the Android
 * link handed to OpenUrl, and the button's removal shortly afterwards. Most tests adjust the test
 * games if needed, call ShowFirst to boot the scene and win a level, then press the button. The
 * last test uses the scene's own games instead, checking their store links and that the button
 * keeps clear of the rest of the HUD.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "monetization/CrossAdPreview.h"
#include "foundation/CanvasSafeArea.h"
#include "monetization/CrossAdsFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace {

using CrossAds::CrossAdButton;
using Platform::Analytics;
using Platform::OpenUrl;

// Adds the two steps the click tests share: getting a button on screen and collecting the click
// reports of the session.
class CrossAdsClick : public CrossAdsFixture {
protected:
    CrossAdButton& ShowFirst() {
        // Shows start at level 1, so the single win below qualifies and brings up game 0, "Game
        // A".
        BootWithGames(1, 1);
        Won(1);
        CrossAdButton* button = CrossAds::CrossAdsManager::Instance()->CurrentButton();
        EXPECT_NE(button, nullptr);
        return *button;
    }
    // Returns pointers to the recorded events, not copies, so collect them again after anything
    // that records or resets events.
    std::vector<const Analytics::Event*> Clicks() {
        std::vector<const Analytics::Event*> out;
        for (const auto& e : Analytics::SessionEvents())
            if (e.name == "crossAdClicked") out.push_back(&e);
        return out;
    }
};

TEST_F(CrossAdsClick, APressReportsTheTitleOpensTheAndroidLinkAndRemovesTheButton) {
    CrossAdButton& button = ShowFirst();
    // The Ref turns false once the object is destroyed, whereas the plain reference to the button
    // must not be used after that.
    Platform::Ref<Platform::GameObject> object(&button.Owner());
    Tap(button.Owner());

    auto clicks = Clicks();
    ASSERT_EQ(clicks.size(), 1u);
    ASSERT_EQ(clicks[0]->params.size(), 1u);
    EXPECT_EQ(clicks[0]->params[0].key, "game");
    EXPECT_EQ(std::get<std::string>(clicks[0]->params[0].value), "Game A");
    // The Android entry is the second of the links: the others are passed over.
    EXPECT_EQ(OpenUrl::Opened(), std::vector<std::string>{"market://details?id=test.a"});

    EXPECT_TRUE(object) << "the press shows for a moment";
    Wait(0.15f);
    EXPECT_FALSE(object);
}

TEST_F(CrossAdsClick, OnlyTheFirstPressCounts) {
    CrossAdButton& button = ShowFirst();
    button.OnClick();
    // Three presses in all, two direct calls and one real tap while the button is still there,
    // must give one report and one opened link.
    button.OnClick();
    Tap(button.Owner());
    EXPECT_EQ(Clicks().size(), 1u);
    EXPECT_EQ(OpenUrl::Opened().size(), 1u);
}

TEST_F(CrossAdsClick, WithoutAnAndroidLinkNothingOpensButTheClickIsReportedAndTheButtonGoes) {
    // The Undefined entry has a link as well, which shows that it is not used as a fallback for a
    // missing Android one.
    games[0]->_links = {{CrossAds::System::IOS, "https://ios.example/a"}, {CrossAds::System::Undefined, "https://x"}};
    CrossAdButton& button = ShowFirst();
    Platform::Ref<Platform::GameObject> object(&button.Owner());
    button.OnClick();
    Wait(0.15f);
    EXPECT_TRUE(OpenUrl::Opened().empty());
    EXPECT_EQ(Clicks().size(), 1u);
    EXPECT_FALSE(object);
}

TEST_F(CrossAdsClick, AButtonWithoutATitleReportsEmptyText) {
    CrossAdButton& button = ShowFirst();
    // Only the label is emptied; the game's own title is still "Game A". The report therefore
    // takes its text from the label at the moment of the press.
    button._title->text.clear();
    button.OnClick();
    ASSERT_EQ(Clicks().size(), 1u);
    EXPECT_EQ(std::get<std::string>(Clicks()[0]->params[0].value), "");
}

TEST_F(CrossAdsClick, ABadStoreLinkIsRefusedAndLogged) {
    games[0]->_links = {{CrossAds::System::Android, "intent://evil; rm -rf ~"}};
    CrossAdButton& button = ShowFirst();
    button.OnClick();
    EXPECT_TRUE(OpenUrl::Opened().empty());
    EXPECT_TRUE(log.Has("Refused to open"));
    // The refusal concerns only the link: the click is still reported.
    EXPECT_EQ(Clicks().size(), 1u);
}

TEST_F(CrossAdsClick, TheButtonShowsTheTitleAndPlaysThePreview) {
    CrossAdButton& button = ShowFirst();
    EXPECT_EQ(button._title->text, "Game A");
    ASSERT_TRUE(button._videoPlayer);
    CrossAds::CrossAdPreview& preview = *button._videoPlayer;
    // One piece for each of the two colours that MakeGame puts in the clip.
    ASSERT_EQ(preview.Pieces().size(), 2u);
    EXPECT_TRUE(preview.IsPlaying());
    // The pieces hop: each one leaves its resting place within one period.
    std::vector<bool> moved(2, false);
    std::vector<float> rest;
    for (auto* piece : preview.Pieces()) rest.push_back(Platform::RectTransform::Of(*piece).anchoredPosition.y);
    // Looks at every frame, because a piece that has hopped may be back at rest by the time the
    // loop ends.
    for (int f = 0; f < 60; ++f) {
        Frame();
        for (std::size_t i = 0; i < 2; ++i)
            if (Platform::RectTransform::Of(*preview.Pieces()[i]).anchoredPosition.y < rest[i] - 5) moved[i] = true;
    }
    EXPECT_TRUE(moved[0]);
    EXPECT_TRUE(moved[1]);
}

TEST_F(CrossAdsClick, TheShippedGamesHaveStoreLinksAndTheirButtonFitsTheHud) {
    // Boot alone keeps the scene's own games and settings, which BootWithGames would replace.
    Boot();
    CrossAds::CrossAdsManager& m = *CrossAds::CrossAdsManager::Instance();
    ASSERT_GE(m._crossAds.size(), 2u);
    for (auto* ad : m._crossAds) {
        ASSERT_NE(ad, nullptr);
        EXPECT_FALSE(ad->GameTitle().empty());
        std::string reason;
        const auto android = std::find_if(ad->Urls().begin(), ad->Urls().end(),
                                          [](const auto& l) { return l.system == CrossAds::System::Android; });
        ASSERT_NE(android, ad->Urls().end());
        EXPECT_TRUE(OpenUrl::IsAllowed(android->link, reason)) << android->link << ": " << reason;
    }
    // Shown at the authored level, the button sits in the HUD and clear of its other parts.
    Won(m._startShow);
    CrossAdButton* button = m.CurrentButton();
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->Owner().GetComponentInParent<CanvasSafeArea>(), nullptr);
    // BootWithGames turns the appear animation off, but it is not used here. Waiting lets a button
    // that grows in reach full size before it is measured.
    Wait(1);
    const Platform::Rect ad = Platform::RectTransform::Of(button->Owner()).ScreenRect();
    // Two rectangles are apart when one lies wholly to a side of the other, and touching edges
    // count as apart: an ad from x = 0 with width 100 is clear of a button starting at x = 100.
    auto apart = [&ad](const Platform::Rect& r) {
        return ad.x >= r.x + r.width || r.x >= ad.x + ad.width || ad.y >= r.y + r.height || r.y >= ad.y + ad.height;
    };
    std::vector<Platform::UiButtonInfo> buttons;
    Platform::CanvasSystem::Current().CollectButtons(buttons);
    // Makes sure there are other buttons to compare with; on a nearly empty list the loop would
    // prove nothing.
    ASSERT_GE(buttons.size(), 4u);
    for (const auto& b : buttons) {
        // The promotion's own button is in the list and would overlap itself.
        if (b.button == button->Owner().GetComponent<Platform::Button>()) continue;
        EXPECT_TRUE(apart(b.screen)) << "the promotion covers " << b.button->Owner().Name();
    }
    Platform::GameObject* label = engine->GetScene().Find("LevelPanel");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(apart(Platform::RectTransform::Of(*label).ScreenRect())) << "the promotion covers the level";
    // And above the plank's sticks.
    for (auto* stick : Game().RightTriggers()) {
        const Platform::Vec2 p = ScreenOf(stick->GetTransform().Position());
        // Screen y grows downwards, so a stick below the ad has the larger y. With the ad at y =
        // 100 and 150 high, a stick must lie beyond 450.
        EXPECT_GT(p.y, ad.y + ad.height + 200);
    }
}

}  // namespace
