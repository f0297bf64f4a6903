/*
 * Checks the two halves of finding the device's language: reading a language tag from the locale
 * variables, and mapping a tag to one of the game's languages. TagFromEnvironment takes the
 * variable reader as an argument, so most cases run on a made-up environment. The last test alone
 * goes through the real process environment and puts it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "localization/DeviceLanguage.h"

using Localization::DeviceLanguage;
using Language = Localization::LocalizationSystem::Language;

TEST(DeviceLanguage, MapsTagsToTheFourLanguagesTheGamePicksItself) {
    // Case, surrounding blanks, region and encoding do not affect the result. The part before the
    // first hyphen or underscore has to match as a whole: "be" gives Russian, while "bel" and "d"
    // fall through to English.
    const std::pair<const char*, Language> cases[] = {
        {"ru-RU", Language::Russian},  {"ru", Language::Russian},     {"be", Language::Russian},
        {"be-BY", Language::Russian},  {"uk_UA", Language::Russian},  {"uk-UA", Language::Russian},
        {"RU", Language::Russian},     {" ru-RU ", Language::Russian}, {"fr-CA", Language::French},
        {"fr", Language::French},      {"FR-fr", Language::French},   {"de", Language::German},
        {"de-AT", Language::German},   {"de_CH.UTF-8", Language::German},
        // Chinese is never chosen for the player, nor any language the game lacks.
        {"zh-CN", Language::English},  {"zh", Language::English},     {"zh-Hans-CN", Language::English},
        {"en-US", Language::English},  {"es-ES", Language::English},  {"", Language::English},
        // Only the whole primary subtag counts: North Frisian and Rusyn are not French and Russian.
        {"frr-DE", Language::English}, {"rue", Language::English},    {"bel", Language::English},
        {"d", Language::English},
    };
    for (const auto& [tag, language] : cases) {
        EXPECT_EQ(DeviceLanguage::LanguageFromTag(tag), language) << '"' << tag << '"';
    }
}

TEST(DeviceLanguage, ReadsTheLocaleVariablesInTheCatalogueOrder) {
    using Env = std::map<std::string, std::string>;
    // LANGUAGE is looked at first, then LC_ALL, LC_MESSAGES and LANG. An empty variable counts as
    // unset. From a LANGUAGE list the first non-empty entry is used, so ":be_BY:" gives "be-BY".
    // The encoding and the @ modifier are cut off, and the underscore becomes a hyphen.
    const std::pair<Env, const char*> cases[] = {
        {{}, ""},
        {{{"LANG", "ru_RU.UTF-8"}}, "ru-RU"},
        {{{"LANG", "de_DE@euro"}}, "de-DE"},
        {{{"LANG", "C.UTF-8"}}, ""},
        {{{"LANG", "POSIX"}}, ""},
        {{{"LC_MESSAGES", "fr_FR.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "fr-FR"},
        {{{"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "ru_RU"}}, "de-DE"},
        {{{"LC_ALL", ""}, {"LANG", "uk_UA.UTF-8"}}, "uk-UA"},
        {{{"LANGUAGE", "uk:en"}, {"LANG", "en_US.UTF-8"}}, "uk"},
        {{{"LANGUAGE", ":be_BY:"}, {"LC_ALL", "en_US.UTF-8"}}, "be-BY"},
        {{{"LANGUAGE", "de"}}, "de"},
        // Under an explicit C locale the C library ignores LANGUAGE, and so does the game.
        {{{"LANGUAGE", "de"}, {"LC_ALL", "C"}}, ""},
        {{{"LANGUAGE", "::"}, {"LANG", "fr_CA.UTF-8"}}, "fr-CA"},
    };
    for (const auto& [env, tag] : cases) {
        // Answers like getenv, with null for an unset variable. The init-capture is there because
        // C++17 does not let a lambda capture a structured binding directly.
        const auto reader = [&env = env](const char* name) -> const char* {
            const auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        };
        std::string where;
        for (const auto& [name, value] : env) where += name + "=" + value + " ";
        EXPECT_EQ(DeviceLanguage::TagFromEnvironment(reader), tag) << where;
    }
}

TEST(DeviceLanguage, TagReadsTheProcessEnvironment) {
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // The optional keeps an unset variable apart from an empty one, so each can be restored as it
    // was.
    std::map<std::string, std::optional<std::string>> saved;
    for (const char* name : names) {
        const char* value = std::getenv(name);
        saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
        ::unsetenv(name);
    }
    ::setenv("LANG", "be_BY.UTF-8", 1);
    // All four variables were cleared above, so LANG alone decides, whatever the machine running
    // the test has set.
    const std::string tag = DeviceLanguage::Tag();
    for (const auto& [name, value] : saved) {
        if (value) ::setenv(name.c_str(), value->c_str(), 1);
        else ::unsetenv(name.c_str());
    }
    EXPECT_EQ(tag, "be-BY");
    EXPECT_EQ(DeviceLanguage::LanguageFromTag(tag), Language::Russian);
}
