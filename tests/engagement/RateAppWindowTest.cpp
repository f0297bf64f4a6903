/*
 * Follows the rating dialogue from the chosen star to its end: the stars light in turn, then
 * either the comment block or the store page opens. ChooseStar takes a zero-based index and starts
 * a timed sequence, so the tests advance frames and check both the moment and the outcome. A low
 * rating waits in the comment block for a press, a high one rates by itself, and Later or closing
 * cuts the sequence short. SetUp boots the game and opens the window, so a test begins with the
 * dialogue on screen.
 */
#include <string>
#include <vector>

#include "engagement/RateAppFixture.h"
#include "persistence/SaveManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/CanvasSystem.h"

namespace {

using Platform::OpenUrl;

const std::string StoreLink = "market://details?id=com.fulcrum.balance";
const std::string CommentLink = "https://community.fulcrum.example/balance";

class RateAppStars : public RateAppFixture {
protected:
    void SetUp() override {
        RateAppFixture::SetUp();
        Boot();
        window.Reset(&OpenWindow());
    }
    bool Lit(int index) { return window->_rateStarItems[static_cast<std::size_t>(index)]->Lit(); }
    // Adds up the five flags as 0 or 1, so it counts lit stars without checking that they are
    // adjacent.
    int LitCount() {
        int n = 0;
        for (int i = 0; i < 5; ++i) n += Lit(i);
        return n;
    }
    float Alpha(Platform::GameObject* object) { return object->GetComponent<Platform::CanvasGroup>()->Alpha(); }
    // Frames until `done` holds, as seconds; -1 when it does not within `limit` seconds.
    template <class F>
    float SecondsUntil(F done, float limit = 3) {
        // A frame runs before the first look at `done`, so the smallest result is 1/60 s. The
        // default limit of 3 gives up after 180 frames.
        for (int f = 1; f <= static_cast<int>(limit * 60); ++f) {
            Frame();
            if (done()) return static_cast<float>(f) / 60.0f;
        }
        return -1;
    }

    // Turns false once the window is destroyed, which is how the tests see that the dialogue is
    // really gone. It must not be dereferenced after that.
    Platform::Ref<RateAppWindow> window;
};

TEST_F(RateAppStars, TheWindowCarriesFiveNamedStarsLaterAndAHiddenCommentBlock) {
    ASSERT_EQ(window->_rateStarItems.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(window->_rateStarItems[static_cast<std::size_t>(i)]->Owner().Name(),
                                          "Star" + std::to_string(i + 1));
    EXPECT_EQ(LitCount(), 0);
    EXPECT_EQ(window->_LaterBtnObj->Name(), "LaterButton");
    EXPECT_FALSE(window->_commentBlock->ActiveSelf());
    EXPECT_EQ(window->_storeLink, StoreLink);
    EXPECT_EQ(window->_commentLink, CommentLink);
    EXPECT_FALSE(window->_rated);
}

// Two stars: they light 1/7 s apart, the comment block shows about 1.14 s after the choice,
// and nothing is stored or opened until the player answers in it.
TEST_F(RateAppStars, ALowRatingLightsItsStarsInTurnThenAsksForAComment) {
    window->ChooseStar(1);
    const float first = SecondsUntil([&] { return Lit(0); });
    // SecondsUntil counts from its own call, so the earlier time is added to keep all moments
    // measured from the choice.
    const float second = SecondsUntil([&] { return Lit(1); }) + first;
    EXPECT_LE(first, 2.0f / 60);
    EXPECT_NEAR(second - first, 1.0f / 7, 1.5f / 60);
    EXPECT_EQ(LitCount(), 2);

    const float comment = SecondsUntil([&] { return window->_commentBlock->ActiveSelf(); }) + second;
    // One gap of 1/7 s to the second star plus a pause of one second, about 1.14 s after the first
    // star. The tolerance of a frame and a half absorbs rounding to whole frames.
    EXPECT_NEAR(comment - first, 1.0f / 7 + 1, 1.5f / 60);
    EXPECT_TRUE(OpenUrl::Opened().empty());
    EXPECT_FALSE(SaveManagerSafe::HasKey(RateAppController::OfferedAtKey));
    EXPECT_TRUE(RateEvents().empty());

    // "Later" fades out first, then the comment block in.
    Wait(0.2f);
    EXPECT_NEAR(Alpha(window->_LaterBtnObj.Get()), 0, 0.05f);
    EXPECT_LT(Alpha(window->_commentBlock.Get()), 0.1f);
    Wait(0.55f);
    EXPECT_FLOAT_EQ(Alpha(window->_commentBlock.Get()), 1);
    std::vector<Platform::UiButtonInfo> buttons;
    Platform::CanvasSystem::Current().CollectButtons(buttons);
    bool laterShown = false;
    // Looks through the buttons the canvas offers for pressing, since an alpha of zero alone would
    // not prove that Later stopped taking input.
    for (const auto& b : buttons) laterShown |= b.button->Owner().Name() == "LaterButton";
    EXPECT_FALSE(laterShown) << "a faded-out Later cannot be pressed";

    TapNamed("RateCommentButton");
    EXPECT_EQ(OpenUrl::Opened(), std::vector<std::string>{CommentLink});
    ASSERT_EQ(RateEvents().size(), 1u);
    // The event carries the zero-based index, so two stars are sent as 1; "False" says that the
    // answer was not Later.
    EXPECT_EQ(Answer(*RateEvents()[0]), std::make_pair(std::string("False"), 1));
    EXPECT_EQ(RateAppController::OfferedAtDate(), RateAppController::NeverPromptAgain());
    EXPECT_EQ(StoredOfferedAt(), RateAppController::NeverPromptAgain());
    EXPECT_TRUE(SaveManager::HasKey("game_data")) << "the game record is saved";
    // The window outlives the press by a moment; one more frame lets the close finish before the
    // reference is checked.
    Frame();
    EXPECT_FALSE(window);
}

TEST_F(RateAppStars, FourStarsRateByThemselvesAndOpenTheStorePage) {
    window->ChooseStar(3);
    int litWhenRated = 0;
    std::string captionWhenRated;
    // Starts as true, the opposite of the expected value, so the test fails if the close callback
    // never runs; the zero count and the empty caption above do the same.
    bool commentShown = true;
    // The window is gone by the end of the frame that rated: look at it as it closes.
    window->OnCloseEvent.Subscribe([&] {
        litWhenRated = LitCount();
        captionWhenRated = window->_caption->text;
        commentShown = window->_commentBlock->ActiveSelf();
    });
    const float opened = SecondsUntil([] { return !OpenUrl::Opened().empty(); });
    // The fourth star lights three gaps after the first, and the one-second pause follows: 3/7 +
    // 1, about 1.43 s.
    EXPECT_NEAR(opened, 3.0f / 7 + 1, 2.5f / 60);
    EXPECT_EQ(OpenUrl::Opened(), std::vector<std::string>{StoreLink});
    EXPECT_EQ(litWhenRated, 4);
    EXPECT_EQ(captionWhenRated, "Thank you!");
    EXPECT_FALSE(commentShown);
    ASSERT_EQ(RateEvents().size(), 1u);
    EXPECT_EQ(Answer(*RateEvents()[0]), std::make_pair(std::string("False"), 3));
    EXPECT_FALSE(window);
}

TEST_F(RateAppStars, APressOnTheFifthStarRatesFive) {
    TapNamed("Star5");
    // Five stars need 4/7 + 1, about 1.57 s, so 1.7 s leaves room for the frames spent on the tap.
    Wait(1.7f);
    EXPECT_EQ(OpenUrl::Opened(), std::vector<std::string>{StoreLink});
    ASSERT_EQ(RateEvents().size(), 1u);
    EXPECT_EQ(Answer(*RateEvents()[0]), std::make_pair(std::string("False"), 4));
}

TEST_F(RateAppStars, OnlyTheFirstChoiceCounts) {
    window->ChooseStar(1);
    window->ChooseStar(4);
    TapNamed("Star4");
    EXPECT_EQ(window->_starIndex, 1);
    Wait(1.5f);
    EXPECT_EQ(LitCount(), 2);
    EXPECT_TRUE(OpenUrl::Opened().empty());
    EXPECT_TRUE(window->_commentBlock->ActiveSelf());
}

TEST_F(RateAppStars, AStarThatDoesNotExistIsRefused) {
    window->ChooseStar(7);
    window->ChooseStar(-1);
    EXPECT_FALSE(window->_rated);
    EXPECT_EQ(log.CountContaining("there is no star"), 2);
    // Index 0 is the lowest valid star. That it is still accepted shows that the refused calls did
    // not use up the one choice allowed.
    window->ChooseStar(0);
    EXPECT_TRUE(window->_rated);
}

TEST_F(RateAppStars, RateBeforeAnyStarDoesNothing) {
    window->Rate();
    EXPECT_TRUE(OpenUrl::Opened().empty());
    EXPECT_TRUE(RateEvents().empty());
    EXPECT_FALSE(window->IsClosing());
}

TEST_F(RateAppStars, OneStarAndLaterBothSendZeroStarsOnlyLaterTellsThemApart) {
    window->ChooseStar(0);
    // A single star has no gaps to wait for, so the comment block is due after about one second.
    Wait(1.3f);
    ASSERT_TRUE(window->_commentBlock->ActiveSelf());
    window->Rate();
    Frame();
    const auto rated = RateEvents();
    ASSERT_EQ(rated.size(), 1u);
    EXPECT_EQ(Answer(*rated[0]), std::make_pair(std::string("False"), 0));
    // A fresh prompt on a fresh run: a new engine, with an analytics session of its own.
    engine.reset();
    SaveManager::ResetForTests();
    Boot();
    // The returned reference is dropped and `window` is not pointed at the new window, so the
    // steps below reach it by object name.
    OpenWindow();
    TapNamed("LaterButton");
    const auto later = RateEvents();
    ASSERT_EQ(later.size(), 1u) << "the run before sent its own";
    EXPECT_EQ(Answer(*later[0]), std::make_pair(std::string("True"), 0));
}

TEST_F(RateAppStars, LaterWhileTheStarsLightEndsTheDialogueAtOnce) {
    window->ChooseStar(4);
    // Stops in the middle of the sequence, as the fifth star is not due until about 0.57 s. The
    // wait after Later passes 1.57 s, when an uncancelled sequence would have rated.
    Wait(0.3f);
    window->Later();
    Wait(1.5f);
    EXPECT_TRUE(OpenUrl::Opened().empty()) << "the closed window's stars must not rate";
    ASSERT_EQ(RateEvents().size(), 1u);
    EXPECT_EQ(Answer(*RateEvents()[0]), std::make_pair(std::string("True"), 0));
}

TEST_F(RateAppStars, ClosingBesideTheWindowStopsItsStars) {
    window->ChooseStar(3);
    // All four stars are lit by about 0.43 s, so this closes the window during the pause before
    // rating. By the end of the next wait, 2 s in total, the rating would have been sent.
    Wait(0.5f);
    window->ClosePanel();
    Wait(1.5f);
    EXPECT_TRUE(OpenUrl::Opened().empty());
    EXPECT_TRUE(RateEvents().empty());
    EXPECT_FALSE(SaveManagerSafe::HasKey(RateAppController::OfferedAtKey));
}

}  // namespace
