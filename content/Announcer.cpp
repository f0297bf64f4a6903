#include "content/Announcer.h"

#include <string>

#include "gameplay/GameController.h"
#include "localization/LocalizationSystem.h"
#include "platform/services/ScreenReader.h"
#include "screens/UIController.h"

using Controllers::LevelPhase;
using Localization::LocalizationSystem;

namespace Content {

const char* Announcer::LanguageTag(int languageIndex) {
    static constexpr const char* Tags[LocalizationSystem::LanguageCount] = {"en", "ru", "fr", "de", "zh-Hans"};
    return languageIndex >= 0 && languageIndex < LocalizationSystem::LanguageCount ? Tags[languageIndex] : "en";
}

void Announcer::Update() {
    if (LocalizationSystem::IsInit())
        Platform::ScreenReader::SetLanguage(
            LanguageTag(LocalizationSystem::GetLanguageIndex(LocalizationSystem::CurrentLanguage())));
    const auto* game = Controllers::GameController::Instance();
    if (!game || game->Phase() == _phase) return;
    _phase = game->Phase();
    // The number the HUD shows.
    const std::string number = std::to_string(static_cast<long long>(game->FakeLevel()) + 1);
    switch (_phase) {
        case LevelPhase::Playing:
            Platform::ScreenReader::Announce(LocalizationSystem::Localize(Controllers::UIController::LevelKey) + number);
            break;
        case LevelPhase::Winning:
            Platform::ScreenReader::Announce(LocalizationSystem::LocalizeFormat(WonKey, number));
            break;
        case LevelPhase::Lost:
            Platform::ScreenReader::Announce(LocalizationSystem::LocalizeFormat(LostKey, number));
            break;
        default:
            break;
    }
}

}  // namespace Content
