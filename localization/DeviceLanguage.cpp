/*
 * Reads the user's locale settings and maps them to one of the game's languages in two independent
 * steps: environment variables become a tag such as "fr-CA", then the tag's primary part is
 * matched against a short list. Nothing is cached, so each call of Tag looks at the variables
 * again, and an unknown or empty tag ends in English instead of an error.
 */
#include "localization/DeviceLanguage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace Localization {
namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool IsNoLanguage(std::string_view locale) { return locale == "C" || locale == "POSIX"; }

// An unset variable, a blank one and an empty reader all give an empty view; otherwise the view
// points into the reader's own string.
std::string_view Variable(const DeviceLanguage::EnvReader& env, const char* name) {
    const char* value = env ? env(name) : nullptr;
    return value ? Trimmed(value) : std::string_view();
}

}  // namespace

std::string DeviceLanguage::Tag() {
    return TagFromEnvironment([](const char* name) { return std::getenv(name); });
}

std::string DeviceLanguage::TagFromEnvironment(const EnvReader& env) {
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = Variable(env, name);
        if (!locale.empty()) break;
    }
    const std::string_view language = Variable(env, "LANGUAGE");
    // Cutting at "." or "@" lets "C.UTF-8" count as "C". An empty locale is not "C", so LANGUAGE
    // still applies when the three variables above are unset.
    if (!language.empty() && !IsNoLanguage(locale.substr(0, locale.find_first_of(".@")))) {
        // A priority list such as "fr:en"; the game speaks what the user likes most.
        std::string_view rest = language;
        while (!rest.empty()) {
            const auto end = rest.find(':');
            const std::string tag = NormalizeLocale(rest.substr(0, end));
            // Entries that name no language are skipped: "C:fr" gives "fr".
            if (!tag.empty()) return tag;
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
        }
    }
    return NormalizeLocale(locale);
}

std::string DeviceLanguage::NormalizeLocale(std::string_view locale) {
    locale = Trimmed(locale);
    locale = locale.substr(0, locale.find_first_of(".@"));  // encoding and modifier say nothing of language
    if (IsNoLanguage(locale)) return {};
    std::string tag(locale);
    std::replace(tag.begin(), tag.end(), '_', '-');
    return tag;
}

LocalizationSystem::Language DeviceLanguage::LanguageFromTag(std::string_view tag) {
    using Language = LocalizationSystem::Language;
    tag = Trimmed(tag);
    std::string primary(tag.substr(0, tag.find_first_of("-_.@")));
    // The unsigned char parameter matters: tolower is undefined for negative values, which
    // non-ASCII bytes can have as plain char.
    std::transform(primary.begin(), primary.end(), primary.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (primary == "ru" || primary == "be" || primary == "uk") return Language::Russian;
    if (primary == "fr") return Language::French;
    if (primary == "de") return Language::German;
    return Language::English;
}

}  // namespace Localization
