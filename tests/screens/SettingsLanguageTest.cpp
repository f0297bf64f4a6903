#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Vibration.h"
#include "localization/GetLocalization.h"
#include "platform/ui/Dropdown.h"
#include "sound/SoundManager.h"
#include "tests/screens/SettingsFixture.h"

using Localization::GetLocalization;
using Localization::LocalizationSystem;
using Language = LocalizationSystem::Language;
using Platform::Ref;

namespace {

// The order is that of LocalizationSystem::LanguageAt: an index here, in the list and in
// LanguageAt means the same language, so 1 is Russian and 2 French.
const std::vector<std::string> NativeNames{"English", "Русский", "Français", "Deutsch", "简体中文"};

class SettingsLanguageTest : public SettingsFixture {
protected:
    Platform::Dropdown& List(UIManager::SettingsWindow& window) {
        // ASSERT_TRUE cannot stand here, because it returns without a value and this function has
        // to return a reference.
        EXPECT_TRUE(window._localization);
        return *window._localization;
    }
    // Opens the list and taps one of its entries, as a player does.
    void ChooseFromList(int index) {
        // The first press opens the list, so that its entries are drawn and can be found as Item0,
        // Item1 and so on.
        Press("LanguageDropdown");
        Press("Item" + std::to_string(index));
        Frames(2);  // the reload runs at the end of the frame
    }
    std::string Caption(UIManager::SettingsWindow& window) {
        Platform::Text* shown = List(window).captionText.Get();
        return shown ? shown->text : "<no caption>";
    }
};

}  // namespace

TEST_F(SettingsLanguageTest, TheListOffersTheFiveLanguagesInOrderAndShowsTheOneInUse) {
    Boot();
    UIManager::SettingsWindow& window = OpenSettings();
    EXPECT_EQ(List(window).Options(), NativeNames);
    EXPECT_EQ(List(window).Value(), 0);
    EXPECT_EQ(Caption(window), "English");
}

TEST_F(SettingsLanguageTest, AnotherLanguageFromTheListIsSavedTheSceneReloadsAndEverythingShowsIt) {
    Boot();
    OpenSettings();
    // The reference empties when its object is destroyed, which is how the test notices the
    // reload.
    Ref<Controllers::GameController> before(&Game());
    ChooseFromList(1);
    EXPECT_FALSE(before) << "the scene was reloaded";
    // The record holds the language's English name, not the native one from the list, and is read
    // back from the file.
    EXPECT_EQ(SavedOnDisk().localization, "Russian");
    EXPECT_EQ(LocalizationSystem::CurrentLanguage(), Language::Russian);
    Frames(2);
    EXPECT_EQ(LevelText(), "Уровень 1");
    EXPECT_TRUE(OpenWindows().empty()) << "the settings window went with the old scene";

    // The first window died with the old scene, so a new one is opened and its list must start on
    // the saved language.
    UIManager::SettingsWindow& again = OpenSettings();
    EXPECT_EQ(List(again).Value(), 1);
    EXPECT_EQ(Caption(again), "Русский");
    Platform::Text* title = LabelIn("SettingsWindow", "Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, "Настройки");
}

TEST_F(SettingsLanguageTest, ChoosingTheLanguageInUseOnlySaves) {
    Boot();
    UIManager::SettingsWindow& window = OpenSettings();
    Ref<Controllers::GameController> before(&Game());
    Ref<UIManager::SettingsWindow> settings(&window);
    auto* chooser = window._localization->Owner().GetComponent<GetLocalization>();
    ASSERT_NE(chooser, nullptr) << "the list is bound to the language choice";

    // Cleared after the window has opened, so that only writes from the choice are counted.
    saveWrites = 0;
    // Called directly, because tapping the entry already chosen never gets this far, as the second
    // half shows with its zero writes.
    chooser->ChooseLanguage(0);
    Frames(2);
    EXPECT_EQ(saveWrites, 1);
    EXPECT_TRUE(before && settings) << "no reload";
    EXPECT_EQ(SavedOnDisk().localization, "English");

    // Tapping the entry already chosen closes the list and changes nothing.
    saveWrites = 0;
    ChooseFromList(0);
    EXPECT_TRUE(before && settings);
    EXPECT_FALSE(List(window).IsOpen());
    EXPECT_EQ(saveWrites, 0);
}

// Opening moves the list to the language in use as a choice would: off the first entry that
// reaches the language choice, which only saves; on the first entry nothing moves.
TEST_F(SettingsLanguageTest, OpeningOnAnotherLanguageNotifiesTheChoiceWhichOnlySaves) {
    DeviceLocale french("fr_FR.UTF-8");
    Boot();
    Frames(2);
    Ref<Controllers::GameController> before(&Game());
    saveWrites = 0;
    UIManager::SettingsWindow& window = OpenSettings();
    Frames(2);
    EXPECT_EQ(saveWrites, 1) << "the list's move reached the language choice";
    EXPECT_TRUE(before && Settings() == &window) << "the language in use: no reload";
    EXPECT_EQ(SavedOnDisk().localization, "French");
    Press("CloseButton");
    Wait(0.1f);

    // Opening again saves again (every opening makes a fresh list at the first entry).
    saveWrites = 0;
    OpenSettings();
    Frames(2);
    EXPECT_EQ(saveWrites, 1);
}

TEST_F(SettingsLanguageTest, ADeviceLanguageNeverChosenIsTheOneShown) {
    // Replaces the fixture's English locale and must come before Boot(), where the language is
    // picked. It is destroyed when the test body ends, so the fixture's locale is back first and
    // the real environment after it.
    DeviceLocale french("fr_FR.UTF-8");
    Boot();
    UIManager::SettingsWindow& window = OpenSettings();
    EXPECT_EQ(List(window).Value(), 2);
    EXPECT_EQ(Caption(window), "Français");
    Platform::Text* title = LabelIn("SettingsWindow", "Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, "Paramètres");
}

// Every label of both windows finds its text in every language: none is left empty or shows
// its key, which is how a text missing from the table would look.
TEST_F(SettingsLanguageTest, EveryLabelOfTheSettingsAndAboutWindowsHasItsTextInEveryLanguage) {
    Boot();
    for (int i = 0; i < LocalizationSystem::LanguageCount; ++i) {
        const Language language = *LocalizationSystem::LanguageAt(i);
        SCOPED_TRACE(std::string(LocalizationSystem::LanguageName(language)));
        LocalizationSystem::SetLanguage(language);
        Game().SetLocalization(std::string(LocalizationSystem::LanguageName(language)));
        // Opened anew for each language, after the switch, so the labels are filled in the
        // language under test.
        UIManager::SettingsWindow& settings = OpenSettings();
        for (const char* name : {"SettingsWindow", "AboutWindow"}) {
            SCOPED_TRACE(name);
            // The window opened last: the settings in the first pass, then the about window, which
            // the end of that pass opens.
            Windows::Window* window = Windows::WindowManager::Instance()->OpenWindows().back();
            ASSERT_EQ(window->Owner().Name(), name);
            int labels = 0;
            std::vector<Platform::Transform*> stack{&window->GetTransform()};
            while (!stack.empty()) {
                Platform::Transform* t = stack.back();
                stack.pop_back();
                // Children are pushed before the checks below, so a node without text does not
                // hide the labels under it.
                for (Platform::Transform* c : t->Children()) stack.push_back(c);
                auto* text = t->Owner().GetComponent<Platform::Text>();
                if (!text || !t->Owner().ActiveInHierarchy()) continue;  // a hidden picture fills when shown
                ++labels;
                EXPECT_FALSE(text->text.empty()) << t->Owner().Name();
                // These are how the table's keys begin; finding one inside a label means the key
                // was shown in place of its text.
                for (const char* prefix : {"settings_", "about_", "language_", "window_"})
                    EXPECT_EQ(text->text.find(prefix), std::string::npos) << t->Owner().Name() << ": " << text->text;
            }
            // Without a minimum, a walk that found no labels would pass.
            EXPECT_GE(labels, 6);
            // Only the settings window has the language list and the button that leads to the
            // second pass.
            if (window == &settings) {
                EXPECT_EQ(Caption(settings), NativeNames[static_cast<std::size_t>(i)]);
                Press("AboutButton");
                Wait(0.4f);
            }
        }
        // One press has to leave no window open, or the next round could not start from the HUD.
        Press("CloseButton");
        Wait(0.4f);
        ASSERT_TRUE(OpenWindows().empty());
    }
}

// The language chosen in the window goes into the record with everything else as it stands:
// the switches changed before and the progress; the scene built again reads it all back.
TEST_F(SettingsLanguageTest, ALanguageChosenInTheWindowIsSavedWithTheOtherSettingsAndTheReloadKeepsThemAll) {
    Boot();
    Frames(2);
    Game().ActivateWinState(false);
    Wait(4);
    OpenSettings();
    Press("MusicToggle");
    Press("VibrationToggle");
    ChooseFromList(3);
    const GameData saved = SavedOnDisk();
    EXPECT_EQ(saved.localization, "German");
    EXPECT_FALSE(saved.musicOn);
    EXPECT_FALSE(saved.vibrationOn);
    EXPECT_EQ(saved.fakeLevel, 1);

    Frames(2);
    ASSERT_NE(Controllers::GameController::Instance(), nullptr);
    EXPECT_EQ(Game().Localization(), "German");
    EXPECT_EQ(Game().FakeLevel(), 1);
    EXPECT_FALSE(SoundPool::SoundManager::Instance()->MusicEnabled());
    EXPECT_FALSE(Vibration::VibrationEnable);
    EXPECT_EQ(LevelText(), "Level 2");
    UIManager::SettingsWindow& again = OpenSettings();
    EXPECT_EQ(List(again).Value(), 3);
}
