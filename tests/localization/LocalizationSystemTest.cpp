/*
 * Checks the static localization system: text lookup with its fallbacks, the one-time reading of
 * the table, language changes with their listeners, and the choice of the first language. The
 * table and the current language are loaded on first use, separately from each other, and are then
 * kept. For that reason a test writes its table, or installs its language source, before the first
 * lookup. Tables come from temporary assets, and log captures let the tests count the messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localization/LocalizationSystem.h"
#include "localization/LocalizedString.h"
#include "platform/Log.h"
#include "tests/localization/TempAssets.h"

using Localization::LocalizationSystem;
using Localization::LocalizedString;
using Language = LocalizationSystem::Language;

namespace {

// The countdown texts put {0} in different places, and in Chinese it comes first. "blank" has an
// empty cell in every language, while "english_only" ends after English; the two cases behave
// differently in lookups.
const char* const Table =
    "\"key\", \"en\", \"ru\", \"fr\", \"ger\", \"cn\"\n"
    "\"lobby_lvl_btn\", \"Level \", \"Уровень \", \"Niveau \", \"Level \", \"关卡 \"\n"
    "\"video_countdown\", \"Reward in {0} s\", \"Награда через {0} с\", \"Récompense dans {0} s\", "
    "\"Belohnung in {0} s\", \"{0} 秒后获得奖励\"\n"
    "\"blank\", \"\", \"\", \"\", \"\", \"\"\n"
    "\"english_only\", \"Only English\"\n";

class LocalizationSystemTest : public ::testing::Test {
protected:
    // Declared before assets, so it is built first and destroyed last and covers the whole life of
    // the temporary assets.
    Platform::LogCapture quiet;  // the tables' own warnings are checked where they matter
    TempAssets assets;
};

}  // namespace

TEST_F(LocalizationSystemTest, LooksTextsUpInTheCurrentLanguage) {
    assets.WriteTable(Table);
    const std::pair<Language, const char*> expected[] = {
        {Language::English, "Level "}, {Language::Russian, "Уровень "}, {Language::French, "Niveau "},
        {Language::German, "Level "},  {Language::Chinese, "关卡 "},
    };
    // Every step changes only the language. The same loaded table serves all five, and a
    // LocalizedString built for the key gives the same text as Localize.
    for (const auto& [language, text] : expected) {
        LocalizationSystem::SetLanguage(language);
        EXPECT_EQ(LocalizationSystem::Localize("lobby_lvl_btn"), text);
        EXPECT_EQ(LocalizedString("lobby_lvl_btn").Value(), text);
    }
    EXPECT_TRUE(LocalizationSystem::IsInit());
    // The last language set was Chinese. The blank at the end of the text is what separates it
    // from the number.
    EXPECT_EQ(LocalizationSystem::Localize("lobby_lvl_btn") + std::to_string(0 + 1), "关卡 1");
}

TEST_F(LocalizationSystemTest, MissingOrEmptyTextFallsBackToTheKeyOnlyInLocalize) {
    assets.WriteTable(Table);
    LocalizationSystem::SetLanguage(Language::Russian);
    EXPECT_EQ(LocalizationSystem::Localize("no_such_key"), "no_such_key");
    // GetLocalisedValue is the call that tells a missing key from an empty text: nullopt here, an
    // empty string for "blank" below. Localize shows the key in both cases, and LocalizedString
    // gives an empty string for the missing one.
    EXPECT_EQ(LocalizationSystem::GetLocalisedValue("no_such_key"), std::nullopt);
    EXPECT_EQ(LocalizedString("no_such_key").Value(), "");

    EXPECT_EQ(LocalizationSystem::Localize("blank"), "blank");
    EXPECT_EQ(LocalizationSystem::GetLocalisedValue("blank"), std::string());

    // Short row: English has it, Russian does not.
    EXPECT_EQ(LocalizationSystem::Localize("english_only"), "english_only");
    // A text missing in Russian is not borrowed from English. The key is shown until the language
    // itself changes.
    LocalizationSystem::SetLanguage(Language::English);
    EXPECT_EQ(LocalizationSystem::Localize("english_only"), "Only English");
    // Keys compare exactly.
    EXPECT_EQ(LocalizationSystem::Localize("LOBBY_LVL_BTN"), "LOBBY_LVL_BTN");
}

TEST_F(LocalizationSystemTest, LocalizeFormatFillsThePlaceholderWhereverTheLanguagePutsIt) {
    assets.WriteTable(Table);
    LocalizationSystem::SetLanguage(Language::Chinese);
    EXPECT_EQ(LocalizationSystem::LocalizeFormat("video_countdown", "5"), "5 秒后获得奖励");
    LocalizationSystem::SetLanguage(Language::German);
    // An argument that looks like a placeholder is inserted as it is and not filled again, so the
    // result still contains {0}.
    EXPECT_EQ(LocalizationSystem::LocalizeFormat("video_countdown", "{0}"), "Belohnung in {0} s");
    // An unknown key has no placeholder to fill, so the key comes back and the argument is
    // dropped.
    EXPECT_EQ(LocalizationSystem::LocalizeFormat("no_such_key", "5"), "no_such_key");
}

TEST_F(LocalizationSystemTest, MissingTableLogsOnceAndEveryTextShowsItsKey) {
    // No table is written in this test, so the first lookup finds none.
    Platform::LogCapture log;
    EXPECT_EQ(LocalizationSystem::Localize("lobby_lvl_btn"), "lobby_lvl_btn");
    EXPECT_EQ(LocalizedString("lobby_lvl_btn").Value(), "");
    EXPECT_TRUE(LocalizationSystem::GetDictionaryForEditor().empty());
    // A failed load still counts as initialised. If it did not, each lookup would search for the
    // table again and log another error.
    EXPECT_TRUE(LocalizationSystem::IsInit());
    EXPECT_EQ(LocalizationSystem::Localize("ads_notify"), "ads_notify");
    // Five calls have gone by since the capture began, and the missing table was reported once.
    // ASSERT guards the index on the next line.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Platform::Log::Level::Error);
    EXPECT_TRUE(log.Has("\"Localization/Localization\" not found"));
}

TEST_F(LocalizationSystemTest, HeaderWithoutALanguageLeavesOnlyThatLanguageOnKeys) {
    assets.WriteTable("\"key\", \"en\", \"ru\", \"fr\", \"cn\"\n"
                      "\"hello\", \"Hello\", \"Привет\", \"Bonjour\", \"你好\"\n");
    Platform::LogCapture log;
    // Loads the table at once, so that the error about the missing column falls inside this
    // capture.
    LocalizationSystem::Init();
    EXPECT_EQ(log.CountLevel(Platform::Log::Level::Error), 1);
    EXPECT_TRUE(log.Has("no column for \"ger\""));

    // The German dictionary is empty, so the key is shown. Chinese stands one column further left
    // than usual and is still found by its title.
    LocalizationSystem::SetLanguage(Language::German);
    EXPECT_EQ(LocalizationSystem::Localize("hello"), "hello");
    LocalizationSystem::SetLanguage(Language::Chinese);
    EXPECT_EQ(LocalizationSystem::Localize("hello"), "你好");
}

TEST_F(LocalizationSystemTest, TheTableIsReadOnceAndKeptUntilRebuilt) {
    assets.WriteTable(Table);
    EXPECT_EQ(LocalizationSystem::Localize("lobby_lvl_btn"), "Level ");
    // Replaces the file after the first lookup has loaded the old one. The new table has no
    // Russian text for this key, so a reload at the language change would show the key itself.
    assets.WriteTable("\"key\", \"en\", \"ru\", \"fr\", \"ger\", \"cn\"\n\"lobby_lvl_btn\", \"Stage \"\n");
    LocalizationSystem::SetLanguage(Language::Russian);  // a scene reload changes only the language
    EXPECT_EQ(LocalizationSystem::Localize("lobby_lvl_btn"), "Уровень ");
    // Init is the explicit way to read the table again. It replaces what was loaded before.
    LocalizationSystem::Init();
    LocalizationSystem::SetLanguage(Language::English);
    EXPECT_EQ(LocalizationSystem::Localize("lobby_lvl_btn"), "Stage ");
    EXPECT_EQ(LocalizationSystem::GetDictionaryForEditor().at("lobby_lvl_btn"), "Stage ");
}

TEST_F(LocalizationSystemTest, LanguageChangesBumpTheRevisionAndTellListenersOnce) {
    assets.WriteTable(Table);
    std::vector<Language> heard;
    const int handle = LocalizationSystem::AddLanguageListener([&](Language l) { heard.push_back(l); });
    // Compared as a difference, because the starting value of the counter is not part of what is
    // tested.
    const auto start = LocalizationSystem::Revision();

    LocalizationSystem::SetLanguage(Language::French);
    LocalizationSystem::SetLanguage(Language::French);  // no change
    EXPECT_EQ(LocalizationSystem::Revision(), start + 1);
    EXPECT_EQ(heard, std::vector<Language>{Language::French});

    Platform::LogCapture log;
    // The languages are numbered 0 to 4, so 5 is the first invalid value. It is refused with a
    // message: no change of language, no call to the listener and no new revision.
    LocalizationSystem::SetLanguage(static_cast<Language>(5));
    EXPECT_EQ(LocalizationSystem::CurrentLanguage(), Language::French);
    EXPECT_TRUE(log.Has("Language index 5 names no language; the language stays French"));
    EXPECT_EQ(heard.size(), 1u);

    LocalizationSystem::RemoveLanguageListener(handle);
    LocalizationSystem::SetLanguage(Language::German);
    EXPECT_EQ(heard.size(), 1u);
    // The two steps are French and German. The repeated French and the refused 5 added nothing,
    // and the German change counts although nobody was listening any more.
    EXPECT_EQ(LocalizationSystem::Revision(), start + 2);
}

TEST_F(LocalizationSystemTest, AListenerMayRemoveItselfAndOthersWhileTold) {
    int firstCalls = 0;
    int secondCalls = 0;
    // Both handles are declared ahead of the lambdas, which hold them by reference. Their values
    // are filled in later, but before any language change calls the listeners.
    int second = 0;
    int first = 0;
    first = LocalizationSystem::AddLanguageListener([&](Language) {
        ++firstCalls;
        LocalizationSystem::RemoveLanguageListener(first);
        LocalizationSystem::RemoveLanguageListener(second);
    });
    second = LocalizationSystem::AddLanguageListener([&](Language) { ++secondCalls; });
    // The first listener removes both while this change is being announced, so the second must be
    // skipped even though it was registered when the change began. The change to English then
    // finds no listener.
    LocalizationSystem::SetLanguage(Language::Russian);
    LocalizationSystem::SetLanguage(Language::English);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
}

TEST_F(LocalizationSystemTest, FirstUseTakesTheLanguageFromTheInstalledSource) {
    assets.WriteTable(Table);
    int asked = 0;
    LocalizationSystem::SetInitialLanguageSource([&] {
        ++asked;
        // The device-language path stores its answer itself, as the language choice does.
        LocalizationSystem::SetLanguage(Language::German);
        return Language::Russian;
    });
    EXPECT_EQ(asked, 0);  // nothing is read before the first use
    EXPECT_EQ(LocalizationSystem::Localize("lobby_lvl_btn"), "Уровень ");
    EXPECT_EQ(LocalizationSystem::CurrentLanguage(), Language::Russian);
    EXPECT_EQ(asked, 1);
}

TEST_F(LocalizationSystemTest, WithoutSourceOrChoiceTheLanguageIsEnglish) {
    assets.WriteTable(Table);
    // Reading the current language counts as first use and fixes it as English. A source installed
    // after that is no longer asked.
    EXPECT_EQ(LocalizationSystem::CurrentLanguage(), Language::English);
    int asked = 0;
    // The comma operator counts the call and then returns Chinese, so being asked would show both
    // in the text and in the count.
    LocalizationSystem::SetInitialLanguageSource([&] { return ++asked, Language::Chinese; });
    EXPECT_EQ(LocalizationSystem::Localize("lobby_lvl_btn"), "Level ");  // already fixed
    EXPECT_EQ(asked, 0);
}

TEST(LocalizationSystemNames, NamesIndicesAndPositionsAgree) {
    const std::pair<Language, const char*> names[] = {
        {Language::English, "English"}, {Language::Russian, "Russian"}, {Language::French, "French"},
        {Language::German, "German"},   {Language::Chinese, "Chinese"},
    };
    // The array is indexed up to LanguageCount, so a language added to the system needs an entry
    // here too, at its own position. Each pair is checked in both directions: name to language and
    // position to language.
    for (int i = 0; i < LocalizationSystem::LanguageCount; ++i) {
        const auto [language, name] = names[i];
        EXPECT_EQ(LocalizationSystem::LanguageName(language), name);
        EXPECT_EQ(LocalizationSystem::LanguageFromName(name), language);
        EXPECT_EQ(LocalizationSystem::GetLanguageIndex(language), i);
        EXPECT_EQ(LocalizationSystem::LanguageAt(i), language);
    }
    // A name has to match exactly. Different case, a trailing blank or an empty string gives
    // nullopt and not a default language.
    for (const char* notAName : {"", "english", "ENGLISH", "Spanish", "English "}) {
        EXPECT_EQ(LocalizationSystem::LanguageFromName(notAName), std::nullopt) << notAName;
    }
    EXPECT_EQ(LocalizationSystem::LanguageAt(5), std::nullopt);
    EXPECT_EQ(LocalizationSystem::LanguageAt(-1), std::nullopt);
    // A value outside the enumerators gives -1 and an empty name, so callers can detect it instead
    // of getting some other language's data.
    EXPECT_EQ(LocalizationSystem::GetLanguageIndex(static_cast<Language>(7)), -1);
    EXPECT_EQ(LocalizationSystem::LanguageName(static_cast<Language>(7)), "");
}
