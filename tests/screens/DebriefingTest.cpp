/*
 * Takes a lost level through its debriefing window in the booted game: how it opens, what its two
 * lines say, and how restarting closes it. The first test goes through the lose state and real
 * touches, while the others call ShowDebriefing or the window's own methods directly to reach one
 * case quickly. Each test boots first, because the HUD and game it then uses belong to the scene.
 */
#include <gtest/gtest.h>

#include "localization/LocalizationSystem.h"
#include "screens/DebriefingWindow.h"
#include "tests/screens/ScreensFixture.h"

using namespace Platform;

TEST_F(ScreensFixture, LossOpensTheDebriefingAndItsRestartBringsTheLabelBack) {
    Boot();
    Game().ActivateLoseState();
    // The window opens some time after the loss: HudPhaseButtonsTest still finds the HUD uncovered
    // at 0.5 s, so a much shorter wait would find no window here.
    Wait(1.1f);
    EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"DebriefingWindow"}));
    EXPECT_TRUE(Windows::WindowManager::Instance()->Stack().empty()) << "forced: outside the stack";
    EXPECT_EQ(LevelText(), "") << "the HUD number disappears while the debriefing shows";
    ASSERT_NE(LabelIn("DebriefingWindow", "LevelLabel"), nullptr);
    EXPECT_EQ(LabelIn("DebriefingWindow", "LevelLabel")->text, "Level 1");
    EXPECT_EQ(LabelIn("DebriefingWindow", "StateLabel")->text, "failed :(");
    Wait(1);

    // The dimmed background does not let the player past the lost level.
    engine->GetInput().QueueDown({60, 400});
    Frame();
    engine->GetInput().QueueUp();
    Frame();
    EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"DebriefingWindow"}));

    Press("DebriefingRestartButton");
    Frame();
    EXPECT_TRUE(OpenWindows().empty());
    EXPECT_EQ(Drawn("DebriefingWindow_dark_background"), nullptr);
    EXPECT_EQ(LevelText(), "Level 1") << "restarting fills the label with the same number";
    EXPECT_FALSE(Game().LoseActivated());
}

// Both lines are the same English texts, byte for byte, whatever the language.
TEST_F(ScreensFixture, DebriefingLinesAreFixedEnglishInEveryLanguage) {
    using Lang = Localization::LocalizationSystem::Language;
    Boot();
    Hud().ShowDebriefing(12);
    // at(0) throws when no window opened, so the test fails instead of reading past the end.
    auto* debriefing = dynamic_cast<UI::DebriefingWindow*>(Windows::WindowManager::Instance()->OpenWindows().at(0));
    ASSERT_NE(debriefing, nullptr);
    for (Lang language : {Lang::English, Lang::Russian, Lang::French, Lang::German, Lang::Chinese}) {
        SCOPED_TRACE(Localization::LocalizationSystem::LanguageName(language));
        Localization::LocalizationSystem::SetLanguage(language);
        // Init runs again after each switch; otherwise the checks would read text written before
        // the language changed.
        debriefing->Init(12);
        EXPECT_EQ(LabelIn("DebriefingWindow", "LevelLabel")->text, "Level 12");
        EXPECT_EQ(LabelIn("DebriefingWindow", "StateLabel")->text, "failed :(");
    }
}

TEST_F(ScreensFixture, DoubleTapOnDebriefingRestartRestartsOnce) {
    Boot();
    Hud().ShowDebriefing(1);
    Wait(0.5f);
    auto* window = Windows::WindowManager::Instance()->OpenWindows().at(0);
    auto* debriefing = dynamic_cast<UI::DebriefingWindow*>(window);
    ASSERT_NE(debriefing, nullptr);
    // Counted after the window is open, so the difference holds only what the two restart calls
    // add.
    const auto events = Analytics::SessionEvents().size();
    debriefing->RestartLevel();
    debriefing->RestartLevel();  // the second tap lands before the window is gone
    EXPECT_EQ(Analytics::SessionEvents().size(), events + 2) << "one end_level and one start_level";
}

TEST_F(ScreensFixture, MissingDebriefingTemplateIsLoggedAndNothingBreaks) {
    Boot();
    Hud()._debriefingWindow.Reset();
    Hud().ShowDebriefing(3);
    EXPECT_TRUE(log.Has("no debriefing window template"));
    EXPECT_TRUE(OpenWindows().empty());
    // The label returns to the game's own level 1, not the 3 given to ShowDebriefing.
    Game().RestartLevel();
    EXPECT_EQ(LevelText(), "Level 1");
}
