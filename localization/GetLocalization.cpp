/*
 * Links the player's language choice, kept by name in the game record, with the language that the
 * text lookup uses. GetLanguage reads the stored name or falls back to the device, and the lookup
 * calls it once as its initial source. The other methods push a language the opposite way, into
 * both the record and LocalizationSystem. Only ChooseLanguage also saves the game and asks for a
 * scene reload.
 */
#include "localization/GetLocalization.h"

#include "localization/DeviceLanguage.h"
#include "persistence/GameRecordKeeper.h"
#include "platform/Fail.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace Localization {
namespace {

// The game keeps the choice; without a game (a tool, a test of the lookup alone) there is none.
std::string Chosen() {
    const GameRecordKeeper* game = GameRecordKeeper::Instance();
    return game ? game->Localization() : std::string();
}

void Remember(LocalizationSystem::Language language) {
    if (GameRecordKeeper* game = GameRecordKeeper::Instance())
        game->SetLocalization(std::string(LocalizationSystem::LanguageName(language)));
}

}  // namespace

LocalizationSystem::Language GetLocalization::GetLanguage() {
    const std::string saved = Chosen();
    Language language;
    if (saved.empty()) {
        // This also sets the lookup's language, even when GetLanguage is itself running as the
        // lookup's source. That does not loop, because the lookup marks its language as chosen
        // before it calls the source.
        language = GetSystemLanguage();
    } else if (auto named = LocalizationSystem::LanguageFromName(saved)) {
        language = *named;
    } else {
        language = GetSystemLanguage();
        Platform::Log::Warning("The saved language \"" + saved.substr(0, 60) + "\" names no language; using " +
                               std::string(LocalizationSystem::LanguageName(language)) +
                               ", the device's language");
    }
    // Written back in every case, so an unknown saved name is replaced and the warning above does
    // not return on the next call.
    Remember(language);
    return language;
}

LocalizationSystem::Language GetLocalization::GetSystemLanguage() {
    const Language language = DeviceLanguage::LanguageFromTag(DeviceLanguage::Tag());
    LocalizationSystem::SetLanguage(language);
    return language;
}

// Has to run before the first text or language query, since the source is consulted only then.
void GetLocalization::InstallLanguageSource() { LocalizationSystem::SetInitialLanguageSource(&GetLanguage); }

void GetLocalization::ChooseLanguage(int langIndex) {
    if (auto chosen = LocalizationSystem::LanguageAt(langIndex)) {
        const std::string name(LocalizationSystem::LanguageName(*chosen));
        // Compares with the stored choice, not the current language, so picking the stored one
        // again reloads nothing.
        if (name != Chosen()) {
            Platform::Scene& scene = Owner().GetScene();
            const std::string& sceneName = _sceneName.empty() ? scene.ActiveSceneName() : _sceneName;
            if (sceneName.empty())
                Platform::Log::Warning("No scene to reload for the language change");
            else
                scene.LoadScene(sceneName);
        }
        // Follows the reload request but still reaches the new scene's labels, because the load
        // happens after the frame.
        Remember(*chosen);
        LocalizationSystem::SetLanguage(*chosen);
    } else {
        Platform::Log::Warning("Language position " + std::to_string(langIndex) + " is not in the list of " +
                               std::to_string(LocalizationSystem::LanguageCount) + "; the language stays");
    }
    GameRecordKeeper* game = GameRecordKeeper::Instance();
    FULCRUM_REFUSE_IF(!game, "No game to save the language choice with");
    game->Save();
}

void GetLocalization::SwitchLanguage() {
    // From the last position, 4, this gives (4 + 1) % 5 = 0, the first language. The result is
    // always within the list, so the optional below holds a value.
    const int next = (LocalizationSystem::GetLanguageIndex(LocalizationSystem::CurrentLanguage()) + 1) %
                     LocalizationSystem::LanguageCount;
    const Language language = *LocalizationSystem::LanguageAt(next);
    Remember(language);
    LocalizationSystem::SetLanguage(language);
}

void GetLocalization::ChooseDefaultLanguage() {
    const Language language = GetSystemLanguage();
    // GetSystemLanguage has already switched the lookup; only the record is left to update.
    Remember(language);
}

}  // namespace Localization
