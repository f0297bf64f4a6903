#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "localization/LocalizationSystem.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/TutorialPopup.h"
#include "tests/screens/ScreensFixture.h"

using namespace Platform;
using Language = Localization::LocalizationSystem::Language;
using UI::TutorialPopup;

namespace {

// A hint of two texts and two arrows on a bare canvas, started at a known frame; times are
// measured from the frame its start step ran on.
class HintFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Localization::LocalizationSystem::Reset();
        Localization::LocalizationSystem::SetLanguage(Language::English);
        texts.clear();
        arrows.clear();
        GameObject* canvas = engine.GetScene().CreateObject("MainCanvas");
        canvas->SetTag(Canvas::MainCanvasTag);
        canvas->AddComponent<Canvas>();
        hint = engine.GetScene().CreateObject("Tutorial", &canvas->GetTransform());
        hint->SetActive(false);
        popup = hint->AddComponent<TutorialPopup>();
        popup->_langSize = {{Language::English, 60}, {Language::Russian, 40}, {Language::French, 50},
                            {Language::German, 44}};  // no Chinese entry
        for (const char* name : {"TextA", "TextB"}) {
            GameObject* t = engine.GetScene().CreateObject(name, &hint->GetTransform());
            texts.push_back(t->AddComponent<Text>("hint", 33));
            popup->_texts.emplace_back(texts.back());
        }
        for (const char* name : {"ArrowA", "ArrowB"}) {
            arrows.push_back(engine.GetScene().CreateObject(name, &hint->GetTransform()));
            popup->_arrows.emplace_back(arrows.back());
        }
    }
    void TearDown() override { Localization::LocalizationSystem::Reset(); }

    void Show() {
        hint->SetActive(true);
        Frame();  // the start step runs in this frame
        started = engine.Time().time;
    }
    void Frame() { engine.Frame(1.0f / 60.0f); }
    // Runs frames until `seconds` after the start step.
    void At(double seconds) {
        while (engine.Time().time < started + seconds - 1e-6) Frame();
    }
    void Press() {
        engine.GetInput().QueueDown({540, 300});
        Frame();
        engine.GetInput().QueueUp();
        Frame();
    }
    float Size() const {
        EXPECT_FLOAT_EQ(texts[0]->fontSize, texts[1]->fontSize);
        return texts[0]->fontSize;
    }
    float Scale() const {
        const Vec3 s = arrows[0]->GetTransform().LocalScale();
        EXPECT_FLOAT_EQ(s.x, s.y);
        EXPECT_FLOAT_EQ(s.x, arrows[1]->GetTransform().LocalScale().x);
        return s.x;
    }

    Engine engine;
    GameObject* hint = nullptr;
    TutorialPopup* popup = nullptr;
    std::vector<Text*> texts;
    std::vector<GameObject*> arrows;
    double started = 0;
};

constexpr float Tolerance = 2.5f;  // font units: about a frame of change

}  // namespace

TEST_F(HintFixture, WaitsGrowsInAndPulsesBetweenSeventyPercentAndFullSizeWhileNobodyPresses) {
    Show();
    At(0.15);
    EXPECT_FLOAT_EQ(Size(), 0) << "invisible during the start delay";
    EXPECT_FLOAT_EQ(Scale(), 0);
    At(0.45);
    EXPECT_GT(Size(), 5);
    EXPECT_LT(Size(), 55);
    struct Peak {
        double at;
        float size, scale;
    } peaks[] = {{0.7, 60, 1}, {1.2, 42, 0.7f}, {1.7, 60, 1}, {2.2, 42, 0.7f}};
    for (const Peak& p : peaks) {
        At(p.at);
        EXPECT_NEAR(Size(), p.size, Tolerance) << "at " << p.at << " s";
        EXPECT_NEAR(Scale(), p.scale, 0.05f) << "at " << p.at << " s";
    }
    // Much later it still swings the whole way, about once a second (each half starts on the
    // frame after the last one ended, so the phase drifts by a frame or so per half).
    float low = 100, high = 0;
    int upward = 0;  // crossings of the middle size on the way up
    float previous = Size();
    for (int i = 0; i < 60 * 4; ++i) {
        Frame();
        low = std::min(low, Size());
        high = std::max(high, Size());
        if (previous < 51 && Size() >= 51) ++upward;
        previous = Size();
    }
    EXPECT_NEAR(low, 42, 0.5f);
    EXPECT_NEAR(high, 60, 0.5f);
    EXPECT_GE(upward, 3);
    EXPECT_LE(upward, 4);
    EXPECT_TRUE(hint->ActiveSelf());
}

TEST_F(HintFixture, APressAtATenthOfASecondStillLetsItGrowInAndHidesItDuringTheFirstShrink) {
    Show();
    At(0.1 - 1.0 / 60);
    Press();  // down on the frame at 0.1 s
    At(0.7);
    EXPECT_NEAR(Size(), 60, Tolerance) << "grown in as usual";
    At(0.75);
    EXPECT_TRUE(hint->ActiveSelf());
    EXPECT_LT(Size(), 60) << "the first shrink has begun";
    At(0.85);
    EXPECT_FALSE(hint->ActiveSelf()) << "hidden 0.7 s after the press";
}

TEST_F(HintFixture, APressDuringAPulseHidesItForGoodAndASecondPressChangesNothing) {
    Show();
    At(1.5 - 1.0 / 60);
    Press();
    At(1.8);
    Press();  // the second press does not restart the count
    At(2.15);
    EXPECT_TRUE(hint->ActiveSelf());
    At(2.25);
    EXPECT_FALSE(hint->ActiveSelf());
    EXPECT_FALSE(popup->_allowPulse);
    EXPECT_FALSE(popup->_pulseSequence.IsActive()) << "the pulse was killed where it stood";
    EXPECT_FALSE(popup->_startSequence.IsActive());
    // From here on nothing grows again: the sizes only fall, to nothing.
    float size = Size(), scale = Scale();
    for (int i = 0; i < 60 * 4; ++i) {
        Frame();
        EXPECT_LE(Size(), size + 1e-4f);
        EXPECT_LE(Scale(), scale + 1e-4f);
        size = Size();
        scale = Scale();
    }
    EXPECT_FLOAT_EQ(size, 0);
    EXPECT_FLOAT_EQ(scale, 0);
    EXPECT_FALSE(hint->ActiveSelf());
}

TEST_F(HintFixture, FontSizesFollowTheLanguageAndALanguageWithoutAnEntryShowsOnlyTheArrows) {
    struct Case {
        Language language;
        float full;
    } cases[] = {{Language::French, 50}, {Language::Russian, 40}, {Language::Chinese, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Localization::LocalizationSystem::LanguageName(c.language)));
        TearDown();
        SetUp();
        Localization::LocalizationSystem::SetLanguage(c.language);
        Show();
        EXPECT_EQ(popup->_maxSize, static_cast<int>(c.full));
        At(0.7);
        EXPECT_NEAR(Size(), c.full, Tolerance);
        EXPECT_NEAR(Scale(), 1, 0.05f) << "arrows grow whatever the language";
        At(1.2);
        EXPECT_NEAR(Size(), c.full * 0.7f, Tolerance);
        EXPECT_NEAR(Scale(), 0.7f, 0.05f);
    }
}

// The game's own hint: woken by the HUD at start, localised, and gone 0.7 s after a press.
TEST_F(ScreensFixture, TheGamesHintShowsAtStartAndLeavesAfterTheFirstPress) {
    Boot();
    GameObject* hint = Hud().Tutorial();
    ASSERT_NE(hint, nullptr);
    auto* popup = hint->GetComponent<TutorialPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(hint->ActiveSelf());
    Wait(0.8f);
    ASSERT_EQ(popup->_texts.size(), 2u);
    EXPECT_EQ(popup->_texts[1]->text, "Drag the balls onto the pegs");
    EXPECT_GT(popup->_texts[1]->fontSize, 30);
    EXPECT_EQ(popup->_arrows.size(), 2u);

    // A drag of a sphere through the hint is the first press; the drag still works.
    Place(0, 1);
    EXPECT_TRUE(Game().Spheres()[0]->_glued) << "the hint takes no presses";
    EXPECT_FALSE(hint->ActiveSelf());
}
