#include "screens/SettingsWindow.h"

#include <vector>

#include "engagement/PushNotificationsManager.h"
#include "foundation/Vibration.h"
#include "gameplay/GameController.h"
#include "persistence/GameRecordKeeper.h"
#include "localization/LocalizationSystem.h"
#include "platform/Fail.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/services/OpenUrl.h"
#include "platform/ui/Dropdown.h"
#include "sound/SoundManager.h"
#include "windows/WindowManager.h"

using Controllers::GameController;
using Localization::LocalizationSystem;
using Notifications::PushNotificationsManager;
using SoundPool::SoundManager;

namespace UIManager {

// Either picture may be missing; the other is still switched.
void SettingsWindow::SwitchToggle(Platform::GameObject* onImage, Platform::GameObject* offImage, bool condition) {
    if (onImage) onImage->SetActive(condition);
    if (offImage) offImage->SetActive(!condition);
}

void SettingsWindow::OnEnable() {
    SwitchToggle(_vibrationOnImage.Get(), _vibrationOffImage.Get(), Vibration::VibrationEnable);
    SoundManager* sound = SoundManager::Instance();
    SwitchToggle(_soundOnImage.Get(), _soundOffImage.Get(), sound->SoundEnabled());
    SwitchToggle(_musicOnImage.Get(), _musicOffImage.Get(), sound->MusicEnabled());
    SwitchToggle(_pushOnImage.Get(), _pushOffImage.Get(), PushNotificationsManager::PushesEnable());
}

void SettingsWindow::Start() { ShowLanguage(); }

void SettingsWindow::ShowLanguage() {
    Platform::Dropdown* list = _localization.Get();
    FULCRUM_REFUSE_IF(!list, "The settings window has no language list");
    std::vector<std::string> names;
    for (const char* key : LanguageKeys) names.push_back(LocalizationSystem::Localize(key));
    list->SetOptions(std::move(names));
    // Moved as a player's choice would move it: a new position reaches the language choice,
    // which, the language being the one in use, only saves (a first run's derived language goes
    // into the record so). The first entry needs no move, and so no notice.
    list->SetValue(LocalizationSystem::GetLanguageIndex(ChosenLanguage()));
}

LocalizationSystem::Language SettingsWindow::ChosenLanguage() {
    if (const GameRecordKeeper* game = GameRecordKeeper::Instance())
        if (auto named = LocalizationSystem::LanguageFromName(game->Localization())) return *named;
    // No choice yet: the language in use, which the device's language decided.
    return LocalizationSystem::CurrentLanguage();
}

void SettingsWindow::ChangeVibrationState() {
    Vibration::VibrationEnable = !Vibration::VibrationEnable;
    SwitchToggle(_vibrationOnImage.Get(), _vibrationOffImage.Get(), Vibration::VibrationEnable);
    SaveSettings();
}

void SettingsWindow::ChangeSoundState() {
    SoundManager* sound = SoundManager::Instance();
    sound->SetSoundEnabled(!sound->SoundEnabled());
    SwitchToggle(_soundOnImage.Get(), _soundOffImage.Get(), sound->SoundEnabled());
    SaveSettings();
}

void SettingsWindow::ChangeMusicState() {
    SoundManager* sound = SoundManager::Instance();
    const bool music = !sound->MusicEnabled();
    sound->SetMusicEnabled(music);
    SwitchToggle(_musicOnImage.Get(), _musicOffImage.Get(), music);
    SaveSettings();
    if (GameController* game = GameController::Instance()) game->PlayBackgroundMusic();
}

void SettingsWindow::ChangePushState() {
    const bool pushes = !PushNotificationsManager::PushesEnable();
    PushNotificationsManager::SetPushesEnable(pushes);
    PushNotificationsManager::Instance()->ManageNotifications();
    SwitchToggle(_pushOnImage.Get(), _pushOffImage.Get(), pushes);
    SaveSettings();
}

void SettingsWindow::OpenPrivacyPolicy() {
    // The open-address service refuses (and logs) anything off its allow-list.
    Platform::OpenUrl::Open(_privacyPolicyLink);
}

void SettingsWindow::OpenAboutWindow() {
    // A second tap while the window goes would stack a second about window on the first.
    if (IsClosing()) return;
    FULCRUM_FAIL_IF(!_aboutWindow, "The settings window has no about window template");
    Platform::Ref<Windows::Window> about = _aboutWindow;
    OnCloseEvent.Subscribe([about] {
        if (about) Windows::WindowManager::Instance()->Open(about.Get(), {.forced = true});
    });
    Close();
}

void SettingsWindow::SaveSettings() {
    GameRecordKeeper* game = GameRecordKeeper::Instance();
    FULCRUM_REFUSE_IF(!game, "No game to save the settings with");
    game->Save();
}

}  // namespace UIManager
