#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "localization/LocalizationSystem.h"

namespace Localization {

// The device's language setting and the game's reading of it. The game speaks five
// languages but picks only four by itself: Russian for Russian, Belarusian and
// Ukrainian devices, French, German, and English for everything else. Chinese is only
// ever chosen by the player.
class DeviceLanguage {
public:
    using EnvReader = std::function<const char*(const char* name)>;

    // The device's language tag, e.g. "ru-RU"; empty when the device names none.
    static std::string Tag();
    // Tag as the desktop reads it from the locale variables, in the order the C library's
    // message catalogues use: LANGUAGE (its first entry), then LC_ALL, LC_MESSAGES, LANG.
    // LANGUAGE is ignored under an explicit "C" or "POSIX" locale.
    static std::string TagFromEnvironment(const EnvReader& env);
    // "uk_UA.UTF-8@euro" -> "uk-UA"; "C" and "POSIX" name no language -> "".
    static std::string NormalizeLocale(std::string_view locale);

    // Reads only the primary subtag, in any case: "ru-RU", "be", "uk_UA" -> Russian,
    // "fr-CA" -> French, "de" -> German, "zh-CN", "en-US", "" -> English.
    static LocalizationSystem::Language LanguageFromTag(std::string_view tag);
};

}  // namespace Localization
