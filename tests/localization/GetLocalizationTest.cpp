/*
 * Checks how the game picks, shows and saves its language. A test first fixes the device's locale,
 * may write a saved record, and then boots the game, because the choice is made during the start.
 * Afterwards it compares the current language, the level label on screen, the name the running
 * game holds and the name in the saved record. Tests of the chooser also hold a Ref to the game
 * controller, which turns false once the scene has been rebuilt, and so tells a reload from a
 * change in place.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "localization/GetLocalization.h"
#include "localization/LocalizationSystem.h"
#include "persistence/DataController.h"
#include "platform/ui/Text.h"
#include "screens/UIController.h"
#include "tests/support/GameFixture.h"

using Localization::GetLocalization;
using Localization::LocalizationSystem;
using Language = LocalizationSystem::Language;

namespace {

// The device's language as the desktop reads it, set for one test and put back after.
class DeviceLocale {
public:
    // Clears all four variables before setting LANG, since the other three take precedence over it
    // and a developer's own settings would otherwise decide the test. Create it before Boot.
    explicit DeviceLocale(const char* lang) {
        for (const char* name : Names) {
            const char* v = std::getenv(name);
            // Copies the text, because the pointer from getenv may not survive the changes below.
            // An empty optional records a variable that was not set, which differs from one set to
            // an empty text.
            _saved[Index(name)] = v ? std::optional<std::string>(v) : std::nullopt;
            unsetenv(name);
        }
        setenv("LANG", lang, 1);
    }
    // Runs when the test body ends, before the fixture's TearDown, and removes variables that did
    // not exist before.
    ~DeviceLocale() {
        for (const char* name : Names) {
            const auto& v = _saved[Index(name)];
            if (v)
                setenv(name, v->c_str(), 1);
            else
                unsetenv(name);
        }
    }

private:
    static constexpr const char* Names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // Callers pass only entries of Names, so the final return is never reached by them.
    static int Index(const char* name) {
        for (int i = 0; i < 4; ++i)
            if (std::string(Names[i]) == name) return i;
        return 0;
    }
    std::optional<std::string> _saved[4];
};

class LanguageChoice : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The language is static state that outlives a test, so it is reset on both sides: a test
        // neither inherits a choice nor leaves one behind.
        LocalizationSystem::Reset();
    }
    void TearDown() override {
        GameFixture::TearDown();
        LocalizationSystem::Reset();
    }
    // Needs a booted game, as the controller instance is used without a check.
    std::string LevelText() { return Controllers::UIController::Instance()->_levelText->text; }
    // Reads the record back from storage, whereas Game().Localization() gives what the running
    // game holds.
    std::string SavedLanguage() { return DataController::LoadGame().localization; }
    // Creates the component on first use, in the scene of that moment, so call it after Boot. The
    // pointer is not renewed when the scene is rebuilt; use it only before a reload.
    GetLocalization& Chooser() {
        if (!_chooser) _chooser = engine->GetScene().CreateObject("Language")->AddComponent<GetLocalization>();
        return *_chooser;
    }
    // A record saved by an earlier run with this language name.
    void SaveLanguage(const std::string& name) { DataController::SaveGame(GameData{
        .currentLevel = 0, .vibrationOn = false, .fakeLevel = 0, .pushHour = 10, .localization = name}); }

    GetLocalization* _chooser = nullptr;
};

}  // namespace

struct DeviceCase {
    const char* locale;
    Language language;
    const char* label;
};

// LanguageChoice is already a test fixture, so only the parameter interface is added, not
// TestWithParam.
class FirstRun : public LanguageChoice, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(FirstRun, TakesTheDevicesLanguage) {
    const DeviceCase& c = GetParam();
    DeviceLocale device(c.locale);
    Boot();
    EXPECT_EQ(LocalizationSystem::CurrentLanguage(), c.language);
    // The label alone cannot tell German from English, as both read "Level 1"; the language check
    // above does that.
    EXPECT_EQ(LevelText(), c.label);
    EXPECT_EQ(Game().Localization(), LocalizationSystem::LanguageName(c.language))
        << "the derived choice is held to be saved";
    EXPECT_EQ(SavedLanguage(), LocalizationSystem::LanguageName(c.language)) << "and the start's save keeps it";
}

// The region does not matter: fr_CA gives French and de_AT German. Ukrainian and Belarusian
// devices get Russian. Everything else gets English, even zh_CN, although Chinese can be chosen by
// hand.
INSTANTIATE_TEST_SUITE_P(Devices, FirstRun,
                         ::testing::Values(DeviceCase{"ru_RU.UTF-8", Language::Russian, "Уровень 1"},
                                           DeviceCase{"uk_UA.UTF-8", Language::Russian, "Уровень 1"},
                                           DeviceCase{"be_BY.UTF-8", Language::Russian, "Уровень 1"},
                                           DeviceCase{"fr_CA.UTF-8", Language::French, "Niveau 1"},
                                           DeviceCase{"de_AT.UTF-8", Language::German, "Level 1"},
                                           DeviceCase{"zh_CN.UTF-8", Language::English, "Level 1"},
                                           DeviceCase{"es_ES.UTF-8", Language::English, "Level 1"},
                                           DeviceCase{"C", Language::English, "Level 1"}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "ru_RU.UTF-8" becomes "ru_RU_UTF_8". The cast is needed because
                             // isalnum is undefined for negative values.
                             std::string n = info.param.locale;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST_F(LanguageChoice, SavedChoiceWinsOverTheDevice) {
    // A German device and a Chinese record disagree, so the result shows which one was used.
    DeviceLocale device("de_DE.UTF-8");
    SaveLanguage("Chinese");
    Boot();
    EXPECT_EQ(LocalizationSystem::CurrentLanguage(), Language::Chinese);
    EXPECT_EQ(LevelText(), "关卡 1");
}

TEST_F(LanguageChoice, SavedNameThatNamesNoLanguageFallsBackToTheDeviceWithAWarning) {
    DeviceLocale device("fr_FR.UTF-8");
    SaveLanguage("Klingon");
    Boot();
    EXPECT_EQ(LocalizationSystem::CurrentLanguage(), Language::French);
    EXPECT_EQ(LevelText(), "Niveau 1");
    EXPECT_TRUE(log.Has("\"Klingon\" names no language"));
    EXPECT_EQ(Game().Localization(), "French") << "the next save mends the record";
}

TEST_F(LanguageChoice, ChoosingAnotherLanguageSavesAndReloadsAfterTheFrame) {
    DeviceLocale device("en_GB.UTF-8");
    Boot();
    // A Ref rather than a plain pointer, which could not show that its object is gone.
    Platform::Ref<Controllers::GameController> before(&Game());
    Chooser().ChooseLanguage(1);
    // Must be read before the first Frame, as the point is that the record is written ahead of the
    // reload.
    EXPECT_EQ(SavedLanguage(), "Russian") << "saved before the new scene starts";
    EXPECT_TRUE(before) << "the reload waits for the end of the frame";
    Frame();
    Frame();
    EXPECT_FALSE(before) << "the scene was built again";
    ASSERT_NE(Controllers::GameController::Instance(), nullptr);
    EXPECT_EQ(Game().Localization(), "Russian");
    EXPECT_EQ(LevelText(), "Уровень 1");
    EXPECT_EQ(LocalizationSystem::CurrentLanguage(), Language::Russian);
}

TEST_F(LanguageChoice, ChoosingTheCurrentLanguageSavesWithoutReloading) {
    DeviceLocale device("en_US.UTF-8");
    Boot();
    Platform::Ref<Controllers::GameController> before(&Game());
    Chooser().ChooseLanguage(0);
    Frames(3);
    EXPECT_TRUE(before) << "no reload";
    EXPECT_EQ(SavedLanguage(), "English");
}

TEST_F(LanguageChoice, PositionOutsideTheListChangesNothingButStillSaves) {
    // German, not English, so that a fallback to position 0 would be noticed.
    DeviceLocale device("de_DE.UTF-8");
    Boot();
    Platform::Ref<Controllers::GameController> before(&Game());
    // The five languages take positions 0 to 4, so 5 is the first one past the end.
    for (int position : {5, 42, -1}) {
        SCOPED_TRACE(position);
        Chooser().ChooseLanguage(position);
        // Gives a wrongly requested reload the time to happen before the Ref is checked.
        Frames(2);
        EXPECT_TRUE(before) << "no reload";
        EXPECT_EQ(LocalizationSystem::CurrentLanguage(), Language::German);
        EXPECT_EQ(SavedLanguage(), "German");
    }
    EXPECT_EQ(log.CountContaining("is not in the list"), 3);
}

TEST_F(LanguageChoice, SwitchAndDefaultChangeTheLanguageWithoutSavingOrReloading) {
    DeviceLocale device("ru_RU.UTF-8");
    Boot();
    Platform::Ref<Controllers::GameController> before(&Game());
    // Chinese is last in the order, so the first switch wraps to English at the start and the
    // second reaches Russian.
    LocalizationSystem::SetLanguage(Language::Chinese);
    Chooser().SwitchLanguage();
    EXPECT_EQ(LocalizationSystem::CurrentLanguage(), Language::English) << "wraps from Chinese";
    EXPECT_EQ(Game().Localization(), "English");
    Chooser().SwitchLanguage();
    EXPECT_EQ(LocalizationSystem::CurrentLanguage(), Language::Russian);
    Chooser().ChooseDefaultLanguage();
    EXPECT_EQ(LocalizationSystem::CurrentLanguage(), Language::Russian);
    EXPECT_EQ(Game().Localization(), "Russian");
    Frames(2);
    EXPECT_TRUE(before) << "no reload";
}
