#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "localization/CSVLoader.h"

namespace Localization {

// The game's text lookup: one key -> text map per language, parsed from the shipped
// table on first use and kept for the whole run (scene reloads included); afterwards
// only the current language changes.
class LocalizationSystem {
public:
    enum class Language : std::int32_t { English = 0, Russian = 1, French = 2, German = 3, Chinese = 4 };
    static constexpr int LanguageCount = 5;
    using Dictionary = CSVLoader::Dictionary;
    using LanguageSource = std::function<Language()>;
    using LanguageListener = std::function<void(Language)>;

    // Builds the five maps from the text resource "Localization/Localization". A missing
    // table or a missing language column is logged; lookups then fall back to keys.
    static void Init();
    static void UpdateDictionaries();  // rebuilds the maps from the table already loaded
    static bool IsInit();

    // Text of key in the current language, or key itself when there is none or it is empty.
    static std::string Localize(const std::string& key);
    // Localize, with every "{0}" of the text replaced by value ("Reward in {0} s").
    static std::string LocalizeFormat(const std::string& key, std::string_view value);
    // Text of key in the current language (possibly empty), or none when the key is absent.
    static std::optional<std::string> GetLocalisedValue(const std::string& key);
    static const Dictionary& GetDictionaryForEditor();  // the English map

    // The current language. Until SetLanguage is called it is fixed on first use by the
    // installed source (the saved choice or the device's language), else English.
    static Language CurrentLanguage();
    static void SetLanguage(Language language);  // refuses values outside the enumeration
    static void SetInitialLanguageSource(LanguageSource source);

    // Grows whenever the texts a label shows may change (language switched, maps rebuilt),
    // so a label can tell that its text is stale.
    static std::uint64_t Revision();
    // Called after each change of the current language; returns a handle for removal.
    static int AddLanguageListener(LanguageListener listener);
    static void RemoveLanguageListener(int handle);

    // Position in the enumeration (0 to 4; -1 outside it): the settings list's order.
    static int GetLanguageIndex(Language language);
    static std::optional<Language> LanguageAt(int index);
    // The name the choice is saved under: "English", "Russian", "French", "German",
    // "Chinese"; empty outside the enumeration.
    static std::string_view LanguageName(Language language);
    // Exact, case-sensitive inverse of LanguageName; none for any other text.
    static std::optional<Language> LanguageFromName(std::string_view name);

    // Forgets maps, language and source, so the next use starts afresh (tests, tools).
    static void Reset();
};

}  // namespace Localization
