#include "localization/GetLocalization.h"

#include "gameplay/GameController.h"
#include "localization/DeviceLanguage.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace Localization {
namespace {

using Controllers::GameController;

void Remember(LocalizationSystem::Language language) {
    if (GameController* game = GameController::Instance())
        game->SetLocalization(std::string(LocalizationSystem::LanguageName(language)));
}

}  // namespace

LocalizationSystem::Language GetLocalization::GetLanguage() {
    GameController* game = GameController::Instance();
    const std::string saved = game ? game->Localization() : std::string();
    Language language;
    if (saved.empty()) {
        language = GetSystemLanguage();
    } else if (auto named = LocalizationSystem::LanguageFromName(saved)) {
        language = *named;
    } else {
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
    GameController* game = GameController::Instance();
    if (auto chosen = LocalizationSystem::LanguageAt(langIndex)) {
        const std::string name(LocalizationSystem::LanguageName(*chosen));
        if (!game || name != game->Localization()) {
            Platform::Scene& scene = Owner().GetScene();
            const std::string& sceneName = _sceneName.empty() ? scene.ActiveSceneName() : _sceneName;
            if (sceneName.empty())
                Platform::Log::Warning("No scene to reload for the language change");
            else
                scene.LoadScene(sceneName);
        }
        if (game) game->SetLocalization(name);
        LocalizationSystem::SetLanguage(*chosen);
    } else {
        Platform::Log::Warning("Language position " + std::to_string(langIndex) + " is not in the list of " +
                               std::to_string(LocalizationSystem::LanguageCount) + "; the language stays");
    }
    if (game)
        game->Save();
    else
        Platform::Log::Warning("No game controller to save the language choice with");
}

void GetLocalization::SwitchLanguage() {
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
