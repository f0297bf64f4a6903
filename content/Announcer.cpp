/*
 * Turns level phase changes into spoken lines. Start hooks up the language listener and the game's
 * PhaseChanged event, then passes the current phase to Told itself. Told drops repeats, refreshes
 * the reader's language and picks the text for the phase. Without a GameController only the
 * language is followed.
 */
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
    // An index outside the table falls back to English: -1 and LanguageCount both give "en".
    return languageIndex >= 0 && languageIndex < LocalizationSystem::LanguageCount ? Tags[languageIndex] : "en";
}

void Announcer::Start() {
    FollowLanguage();
    // FollowLanguage is static, so the lambda needs no object; the id is kept for OnDestroy to
    // remove the listener.
    _languageListener = LocalizationSystem::AddLanguageListener([](LocalizationSystem::Language) { FollowLanguage(); });
    auto* game = Controllers::GameController::Instance();
    if (!game) return;  // a scene without the level flow: nothing to tell
    _game.Reset(game);
    _phases = game->PhaseChanged.Connect([this](LevelPhase phase) { Told(phase); });
    Told(game->Phase());  // a level already under way when the reader came
}

void Announcer::OnDestroy() {
    if (_languageListener) LocalizationSystem::RemoveLanguageListener(_languageListener);
    _languageListener = 0;
}

void Announcer::FollowLanguage() {
    if (LocalizationSystem::IsInit())
        Platform::ScreenReader::SetLanguage(
            LanguageTag(LocalizationSystem::GetLanguageIndex(LocalizationSystem::CurrentLanguage())));
}

void Announcer::Told(LevelPhase phase) {
    // _phase starts as Building, so a first report of Building is silent, and Playing is spoken
    // again only after another phase has come between.
    if (phase == _phase) return;
    _phase = phase;
    // The texts may have been read since the start (the reader's language waits for them).
    FollowLanguage();
    const auto* game = _game.Get();
    if (!game) return;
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
