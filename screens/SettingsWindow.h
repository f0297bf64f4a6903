#pragma once
#include <array>
#include <string>

#include "localization/LocalizationSystem.h"
#include "platform/Ref.h"
#include "windows/Window.h"

namespace Platform {
class Dropdown;
class GameObject;
}  // namespace Platform

namespace UIManager {

// The player's options: vibration, sound effects, music and daily reminders as on/off
// switches, the interface language, the privacy policy and the about window. The window keeps
// no state of its own: every opening reads the switches from their subsystems again, and
// every change goes through to its subsystem and into the saved game record at once.
class SettingsWindow : public Windows::Window {
public:
    // Authored: the picture shown while a switch is on, and the one shown while it is off.
    Platform::Ref<Platform::GameObject> _vibrationOnImage, _vibrationOffImage;
    Platform::Ref<Platform::GameObject> _soundOnImage, _soundOffImage;
    Platform::Ref<Platform::GameObject> _musicOnImage, _musicOffImage;
    Platform::Ref<Platform::GameObject> _pushOnImage, _pushOffImage;
    Platform::Ref<Windows::Window> _aboutWindow;      // template of the about window
    Platform::Ref<Platform::Dropdown> _localization;  // the language list
    std::string _privacyPolicyLink;                   // a setting of the build

    // The list's entries, in the order of the language enumeration: each language under its
    // own name.
    static constexpr std::array<const char*, 5> LanguageKeys{"language_english", "language_russian", "language_french",
                                                             "language_german", "language_chinese"};

    // The switch buttons: each inverts its switch, shows it and saves.
    void ChangeVibrationState();
    void ChangeSoundState();
    // Off stops the music at once; on plays the background music again from its start.
    void ChangeMusicState();
    // On schedules the next two weeks of reminders anew; off cancels every reminder.
    void ChangePushState();
    void OpenPrivacyPolicy();
    // Closes this window; the about window opens as it goes, so closing the about window
    // leads back to the game.
    void OpenAboutWindow();

    // Shows onImage and hides offImage when condition holds, the reverse otherwise.
    static void SwitchToggle(Platform::GameObject* onImage, Platform::GameObject* offImage, bool condition);
    void SaveSettings();

protected:
    void OnEnable() override;
    void Start() override;

private:
    void ShowLanguage();
    // The language named by the game's choice, else the one in use.
    static Localization::LocalizationSystem::Language ChosenLanguage();
};

}  // namespace UIManager
