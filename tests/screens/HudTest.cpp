/*
 * Checks the in-game HUD on the real scene: the level label, the restart, skip and settings
 * buttons, the win effects and the tutorial object. Most cases boot the scene, act through the
 * game or a button press, then step frames and read the HUD's fields. Those about effects and
 * animation depend on the frame clock, so the order and length of their waits are part of what is
 * tested. The layout case sets up its own engine because it needs a particular screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/Authoring.h"
#include "platform/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "tests/screens/ScreensFixture.h"

using namespace Platform;
using Localization::LocalizationSystem;

TEST_F(ScreensFixture, LevelLabelIsTheLocalisedPrefixFollowedByTheCounterPlusOne) {
    Boot();
    EXPECT_EQ(LevelText(), "Level 1") << "level counter 0 reads as 1";
    struct Case {
        LocalizationSystem::Language language;
        int counter;
        const char* text;
    };
    // The last row is the largest int: the label must show 2147483648, so the one has to be added
    // in a wider type. The check below does the same with 1LL.
    const Case cases[] = {
        {LocalizationSystem::Language::English, 0, "Level 1"},
        {LocalizationSystem::Language::Russian, 4, "Уровень 5"},
        {LocalizationSystem::Language::German, 99, "Level 100"},
        {LocalizationSystem::Language::Chinese, 9, "关卡 10"},
        {LocalizationSystem::Language::English, 2147483647, "Level 2147483648"},
    };
    for (const Case& c : cases) {
        LocalizationSystem::SetLanguage(c.language);
        Hud().UpdateLevelInfo(c.counter);
        EXPECT_EQ(LevelText(), c.text);
        EXPECT_EQ(LevelText(), LocalizationSystem::Localize("lobby_lvl_btn") + std::to_string(c.counter + 1LL));
    }
}

TEST_F(ScreensFixture, WinDisablesBothButtonsUntilTheNextLevelIsReachedAndPlaysBothEffects) {
    Boot();
    ParticleSystem* confetti = Hud()._confettiFX.Get();
    ParticleSystem* smiles = Hud()._smileExplosionFX.Get();
    ASSERT_TRUE(confetti && smiles);
    Place(0, 1);
    EXPECT_TRUE(Hud()._restartButton->interactable);
    Drag(SpherePoint(*Game().Spheres()[1]), StickPoint(5));
    // The win comes once the plank has settled level; find its first frame.
    int frames = 0;
    while (Hud()._restartButton->interactable && frames++ < 120) Frame();
    // If the button never goes off, the loop ends with frames at 121; a win found in time leaves
    // it below 120.
    ASSERT_LT(frames, 120) << "the level was not won";
    EXPECT_FALSE(Hud()._skipLvlBtn->interactable);
    EXPECT_EQ(LevelText(), "Level 2") << "the next level is built, and labelled, at once";
    Frame();
    // The confetti starts with the win, while the smiles must hold back and play once within the
    // next 1.05 s.
    EXPECT_EQ(confetti->PlayCount(), 1);
    EXPECT_EQ(smiles->PlayCount(), 0);
    Wait(1.05f);
    EXPECT_EQ(smiles->PlayCount(), 1);
    // With the 1.05 s already waited, this stands about CameraTimer + 1.35 s after the win, where
    // the buttons must still be off. The 0.3 s that follow bring it to CameraTimer + 1.65 s, where
    // they must be on.
    Wait(Content::Authoring::CameraTimer + 0.3f);  // just before the between-levels point
    EXPECT_FALSE(Hud()._restartButton->interactable);
    Wait(0.3f);
    EXPECT_TRUE(Hud()._restartButton->interactable);
    EXPECT_TRUE(Hud()._skipLvlBtn->interactable);
}

TEST_F(ScreensFixture, SkipButtonPulsesForeverWithAPauseAndTwoPulses) {
    Boot();
    GameObject& skip = Hud()._skipLvlBtn->Owner();
    Hud().SetBtnsInteractable(false);  // pulses whether or not it can be pressed
    // Frame times at which the scale stands at its peak.
    std::vector<double> peaks;
    // The first two start outside the range of 1 to 1.15, so the first sample replaces them;
    // previous starts at the resting scale.
    float lowest = 2, highest = 0, previous = 1;
    bool rising = false;
    // Four seconds at 60 frames a second hold two full loops of 1.45 s, enough for the four peaks
    // needed below.
    for (int i = 0; i < 60 * 4; ++i) {
        Frame();
        const float s = skip.GetTransform().LocalScale().x;
        EXPECT_FLOAT_EQ(skip.GetTransform().LocalScale().y, s) << "uniform";
        lowest = std::min(lowest, s);
        highest = std::max(highest, s);
        // A peak is known only one frame late, when the scale first falls after rising, so one
        // frame is taken off the time.
        if (rising && s < previous) peaks.push_back(engine->Time().time - 1.0 / 60);
        rising = s > previous;
        previous = s;
    }
    EXPECT_NEAR(highest, 1.15f, 0.002f);
    EXPECT_NEAR(lowest, 1.0f, 0.002f);
    ASSERT_GE(peaks.size(), 4u);
    // Peaks 0.6 s apart within a loop, 0.85 s from the second of one loop to the first of the next.
    EXPECT_NEAR(peaks[1] - peaks[0], 0.6, 0.04);
    EXPECT_NEAR(peaks[2] - peaks[1], 0.85, 0.04);
    EXPECT_NEAR(peaks[3] - peaks[2], 0.6, 0.04);
    EXPECT_NEAR(peaks[2] - peaks[0], 1.45, 0.04) << "one loop lasts 1.45 s";
}

TEST_F(ScreensFixture, HudButtonsAreNamedTouchSizedAndInsideTheSafeArea) {
    // The engine is made here instead of by Boot() so that the screen size and safe area are in
    // place before Content::Boot runs.
    engine = std::make_unique<Engine>();
    engine->SetScreenSize(1080, 2340);  // a tall phone with a notch and a home bar
    // The area runs from y 120 to 120 + 2160 = 2280, which leaves 60 pixels below it on the 2340
    // high screen.
    engine->Screen().safeArea = {0, 120, 1080, 2160};
    std::string error;
    ASSERT_TRUE(Content::Boot(*engine, error)) << error;
    Frame();
    const Platform::Rect safe = engine->Screen().safeArea;
    for (const char* name : {"RestartButton", "SkipButton", "SettingsButton"}) {
        SCOPED_TRACE(name);
        const UiButtonInfo* b = Drawn(name);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->interactable);
        // 48 dp on a phone about 400 dp wide is 130 units of the 1080-unit reference width.
        const float unitsPerPixel = 1080.0f / static_cast<float>(engine->Screen().width);
        // The screen is as wide as the reference, so the factor is 1 here and 130 units are 130
        // pixels. The limit is 48 / 400 * 1080 = 129.6, rounded up.
        EXPECT_GE(b->screen.width * unitsPerPixel, 130);
        EXPECT_GE(b->screen.height * unitsPerPixel, 130);
        EXPECT_GE(b->screen.y, safe.y);
        EXPECT_LE(b->screen.y + b->screen.height, safe.y + safe.height);
        EXPECT_GE(b->screen.x, safe.x);
        EXPECT_LE(b->screen.x + b->screen.width, safe.x + safe.width);
    }
    const Platform::Rect label = Hud()._levelText->Owner().GetComponent<RectTransform>()->ScreenRect();
    EXPECT_GE(label.y, safe.y);
    EXPECT_GE(Hud()._levelText->fontSize, 48) << "readable at arm's length";
}

TEST_F(ScreensFixture, HudButtonsRestartSkipAndOpenSettings) {
    Boot();
    // Recounts the whole session on each call, so the checks compare differences and do not depend
    // on how many starts the boot logged.
    auto starts = [] {
        return std::count_if(Analytics::SessionEvents().begin(), Analytics::SessionEvents().end(),
                             [](const auto& e) { return e.name == "start_level"; });
    };
    const auto before = starts();
    Press("RestartButton");
    EXPECT_EQ(starts(), before + 1) << "a restart starts the level again";

    Press("SettingsButton");
    EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"SettingsWindow"}));
    Wait(0.4f);
    Press("CloseButton");
    Frame();
    EXPECT_TRUE(OpenWindows().empty());

    // Press looks only for a drawn button and ignores interactable, so the tap below does land on
    // the disabled one.
    Hud().SetBtnsInteractable(false);
    const auto stillBefore = starts();
    Press("RestartButton");
    EXPECT_EQ(starts(), stillBefore) << "a disabled button takes the press and does nothing";
}

TEST_F(ScreensFixture, TutorialObjectIsActivatedAtStart) {
    Boot();
    ASSERT_NE(Hud().Tutorial(), nullptr);
    EXPECT_TRUE(Hud().Tutorial()->ActiveSelf());
}
