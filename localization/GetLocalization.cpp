/*
 * Joins three holders of the language: the player's settings, the device and LocalizationSystem.
 * GetLanguage serves as the lookup's first-use source and prefers the saved name, while
 * ChooseLanguage, SwitchLanguage and ChooseDefaultLanguage write a choice into both the settings
 * and the lookup. Only ChooseLanguage saves and asks for a scene reload; after the other calls the
 * settings have changed in memory alone.
 */
#include "localization/GetLocalization.h"

#include "localization/DeviceLanguage.h"
#include "persistence/PlayerSettings.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace Localization {
namespace {

void Remember(LocalizationSystem::Language language) {
    PlayerSettings::Current().language = std::string(LocalizationSystem::LanguageName(language));
}

}  // namespace

LocalizationSystem::Language GetLocalization::GetLanguage() {
    const std::string saved = PlayerSettings::Current().language;
    Language language;
    if (saved.empty()) {
        language = GetSystemLanguage();
    } else if (auto named = LocalizationSystem::LanguageFromName(saved)) {
        // A valid saved name is only returned here; the lookup stores the answer itself when it
        // calls this as its source.
        language = *named;
    } else {
        // Runs before the warning, which names the language found. Remember then replaces the bad
        // name, so the next call finds a valid one and does not warn again.
        language = GetSystemLanguage();
        Platform::Log::Warning("The saved language \"" + saved.substr(0, 60) + "\" names no language; using " +
                               std::string(LocalizationSystem::LanguageName(language)) +
                               ", the device's language");
    }
    Remember(language);
    return language;
}

LocalizationSystem::Language GetLocalization::GetSystemLanguage() {
    const Language language = DeviceLanguage::LanguageFromTag(DeviceLanguage::Tag());
    LocalizationSystem::SetLanguage(language);
    return language;
}

void GetLocalization::InstallLanguageSource() { LocalizationSystem::SetInitialLanguageSource(&GetLanguage); }

void GetLocalization::ChooseLanguage(int langIndex) {
    PlayerSettings& settings = PlayerSettings::Current();
    if (auto chosen = LocalizationSystem::LanguageAt(langIndex)) {
        const std::string name(LocalizationSystem::LanguageName(*chosen));
        // Compared before the setting is overwritten below; choosing the language already saved
        // asks for no reload.
        if (name != settings.language) {
            Platform::Scene& scene = Owner().GetScene();
            const std::string& sceneName = _sceneName.empty() ? scene.ActiveSceneName() : _sceneName;
            if (sceneName.empty())
                Platform::Log::Warning("No scene to reload for the language change");
            else
                scene.LoadScene(sceneName);
        }
        settings.language = name;
        LocalizationSystem::SetLanguage(*chosen);
    } else {
        Platform::Log::Warning("Language position " + std::to_string(langIndex) + " is not in the list of " +
                               std::to_string(LocalizationSystem::LanguageCount) + "; the language stays");
    }
    settings.Save();
}

void GetLocalization::SwitchLanguage() {
    // From Chinese, (4 + 1) % 5 = 0 gives English. The result stays within 0 to 4, so the optional
    // below holds a value.
    const int next = (LocalizationSystem::GetLanguageIndex(LocalizationSystem::CurrentLanguage()) + 1) %
                     LocalizationSystem::LanguageCount;
    const Language language = *LocalizationSystem::LanguageAt(next);
    Remember(language);
    LocalizationSystem::SetLanguage(language);
}

void GetLocalization::ChooseDefaultLanguage() {
    const Language language = GetSystemLanguage();
    Remember(language);
}

}  // namespace Localization
