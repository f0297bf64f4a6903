/*
 * Serves texts by key in the current language, with one shared state behind the static methods.
 * The first lookup loads the table and fills one map per language, and the first need for a
 * language asks the installed source for it. Later switches go through SetLanguage, which only
 * picks another map and tells the listeners; the table is not read again. The revision number
 * grows when the maps are refilled, the language changes or the state is reset, so a holder of old
 * text can compare numbers to see that it may be stale.
 */
#include "localization/LocalizationSystem.h"

#include <array>
#include <map>

#include "platform/EngineValue.h"
#include "platform/Log.h"

namespace Localization {
namespace {

using Language = LocalizationSystem::Language;

struct LanguageInfo {
    std::string_view name;  // the saved form
    std::string_view id;    // what its column title contains
};
// The position in this list is the enumeration value: names and maps are indexed by it, and
// LanguageFromName casts it back. A new language must take the same place in both.
constexpr std::array<LanguageInfo, LocalizationSystem::LanguageCount> Languages{{
    {"English", "en"}, {"Russian", "ru"}, {"French", "fr"}, {"German", "ger"}, {"Chinese", "cn"},
}};

// An enumeration can carry any number cast into it, so values are tested here before they index an
// array.
bool InEnumeration(Language language) {
    const auto index = static_cast<std::int32_t>(language);
    return index >= 0 && index < LocalizationSystem::LanguageCount;
}

struct State {
    Language language = Language::English;
    bool languageChosen = false;
    LocalizationSystem::LanguageSource source;
    // _localisedEn, _localisedRu, _localisedFr, _localisedGer, _localisedCn, by language.
    std::array<LocalizationSystem::Dictionary, LocalizationSystem::LanguageCount> localised;
    bool isInit = false;
    CSVLoader csvLoader;
    std::uint64_t revision = 0;
    int nextListener = 1;
    std::map<int, LocalizationSystem::LanguageListener> listeners;
};

// The current engine's table, language and listeners (each engine reads the table anew);
// without an engine, the tools' own.
State& S() {
    static Platform::EngineValue<State> state;
    return state.Get();
}

// The first use fixes the language, as a static initialiser would.
Language EnsureLanguage() {
    State& s = S();
    if (!s.languageChosen) {
        s.languageChosen = true;  // before the source runs: it may set the language itself
        if (s.source) {
            const Language chosen = s.source();
            // The source's answer overrides whatever it set through SetLanguage while running. An
            // answer outside the enumeration leaves the language as it stands.
            if (InEnumeration(chosen)) s.language = chosen;
        }
    }
    return s.language;
}

}  // namespace

// Marks the table as initialised even when loading failed. Lookups then give back their keys
// without trying the resource and logging the error each time.
void LocalizationSystem::Init() {
    State& s = S();
    s.csvLoader = CSVLoader();
    s.csvLoader.LoadCSV();
    UpdateDictionaries();
    s.isInit = true;
}

void LocalizationSystem::UpdateDictionaries() {
    State& s = S();
    ++s.revision;
    // Cleared before the check for a table, so texts of an earlier one do not survive a failed
    // load.
    for (auto& map : s.localised) map.clear();
    if (!s.csvLoader.csvFile) return;
    s.csvLoader.ReportProblems();
    std::array<std::string_view, LanguageCount> ids;
    for (std::size_t i = 0; i < Languages.size(); ++i) ids[i] = Languages[i].id;
    auto dictionaries = s.csvLoader.GetDictionariesValues(ids);
    for (std::size_t i = 0; i < Languages.size(); ++i) s.localised[i] = std::move(dictionaries[i]);
}

bool LocalizationSystem::IsInit() { return S().isInit; }

// Returns nothing when the key is absent from the current language's map; there is no fallback to
// English. An existing but empty cell comes back as an empty string, which Localize also turns
// into the key.
std::optional<std::string> LocalizationSystem::GetLocalisedValue(const std::string& key) {
    if (!S().isInit) Init();
    const Language language = EnsureLanguage();
    if (!InEnumeration(language)) return key;
    const auto& map = S().localised[static_cast<std::size_t>(language)];
    const auto it = map.find(key);
    if (it == map.end()) return std::nullopt;
    return it->second;
}

std::string LocalizationSystem::Localize(const std::string& key) {
    auto text = GetLocalisedValue(key);
    if (!text || text->empty()) return key;
    return std::move(*text);
}

// The search resumes behind the inserted value, so a value that itself contains {0} is not
// expanded again and the loop ends. For "Level {0}" and "7" the match is at 6, the text becomes
// "Level 7" and the next search starts at 7.
std::string LocalizationSystem::LocalizeFormat(const std::string& key, std::string_view value) {
    constexpr std::string_view Placeholder = "{0}";
    std::string text = Localize(key);
    for (auto at = text.find(Placeholder); at != std::string::npos;
         at = text.find(Placeholder, at + value.size())) {
        text.replace(at, Placeholder.size(), value);
    }
    return text;
}

// Gives the English map whatever the current language is. The reference points into the shared
// state, so a later Init, UpdateDictionaries or Reset changes what it shows.
const LocalizationSystem::Dictionary& LocalizationSystem::GetDictionaryForEditor() {
    if (!S().isInit) Init();
    return S().localised[static_cast<std::size_t>(Language::English)];
}

LocalizationSystem::Language LocalizationSystem::CurrentLanguage() { return EnsureLanguage(); }

void LocalizationSystem::SetLanguage(Language language) {
    if (!InEnumeration(language)) {
        Platform::Log::Warning("Language index " + std::to_string(static_cast<std::int32_t>(language)) +
                               " names no language; the language stays " +
                               std::string(LanguageName(S().language)));
        return;
    }
    State& s = S();
    const Language previous = s.language;
    // Set even when the language turns out to be the same, so an explicit choice made before the
    // first lookup keeps the initial source from running.
    s.languageChosen = true;
    s.language = language;
    // Setting the current language again neither raises the revision nor calls listeners.
    if (previous == language) return;
    ++s.revision;
    // A listener may remove itself (or others) while being told.
    const auto listeners = s.listeners;
    for (const auto& [handle, listener] : listeners) {
        // Calls come from the copy, while this check of the live map skips listeners removed
        // during the round. Ones added during it are not told until the next change.
        if (S().listeners.count(handle)) listener(language);
    }
}

void LocalizationSystem::SetInitialLanguageSource(LanguageSource source) { S().source = std::move(source); }

std::uint64_t LocalizationSystem::Revision() { return S().revision; }

// Handles count up from 1 and are not reused, so an old handle cannot remove a newer listener. The
// map is ordered by handle, so listeners are told in the order they were added.
int LocalizationSystem::AddLanguageListener(LanguageListener listener) {
    State& s = S();
    const int handle = s.nextListener++;
    s.listeners.emplace(handle, std::move(listener));
    return handle;
}

void LocalizationSystem::RemoveLanguageListener(int handle) { S().listeners.erase(handle); }

int LocalizationSystem::GetLanguageIndex(Language language) {
    return InEnumeration(language) ? static_cast<int>(language) : -1;
}

std::optional<LocalizationSystem::Language> LocalizationSystem::LanguageAt(int index) {
    if (index < 0 || index >= LanguageCount) return std::nullopt;
    return static_cast<Language>(index);
}

std::string_view LocalizationSystem::LanguageName(Language language) {
    return InEnumeration(language) ? Languages[static_cast<std::size_t>(language)].name : std::string_view();
}

// The match is exact, including case: "German" is found, while "german" and the column id "ger"
// are not.
std::optional<LocalizationSystem::Language> LocalizationSystem::LanguageFromName(std::string_view name) {
    for (std::size_t i = 0; i < Languages.size(); ++i) {
        if (Languages[i].name == name) return static_cast<Language>(i);
    }
    return std::nullopt;
}

// Listeners and their handle counter survive, and listeners are not told of the return to English.
// The source is dropped, so it must be installed again before the next lookup if it is to decide
// the language.
void LocalizationSystem::Reset() {
    State& s = S();
    for (auto& map : s.localised) map.clear();
    s.csvLoader = CSVLoader();
    s.isInit = false;
    s.language = Language::English;
    s.languageChosen = false;
    s.source = nullptr;
    // Moves on instead of returning to 0, so a revision remembered from before the reset cannot
    // match by chance.
    ++s.revision;
}

}  // namespace Localization
