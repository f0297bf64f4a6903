#pragma once
#include <string>

#include "localization/LocalizationSystem.h"
#include "platform/Component.h"

namespace Localization {

// The player's language choice. The choice is held by the game controller as the language's
// name (saved with the game); an empty name means no choice yet, and the device's language
// decides. Choosing another language saves and reloads the scene after the frame, so every
// label is filled again.
class GetLocalization : public Platform::Component {
public:
    using Language = LocalizationSystem::Language;

    // The scene reloaded after a change; empty: the scene that is active then.
    std::string _sceneName;

    // The saved choice, else (or when the saved name names no language, with a warning) the
    // device's language; the game controller's choice is set to the answer's name.
    static Language GetLanguage();
    // Russian for Russian, Belarusian and Ukrainian devices, French, German, else English
    // (Chinese included); also made the current language.
    static Language GetSystemLanguage();
    // Makes GetLanguage the lookup's language on its first use.
    static void InstallLanguageSource();

    // Bound to the settings window's language list (its position, 0 to 4). A position outside
    // the list changes nothing; the game is saved in every case.
    void ChooseLanguage(int langIndex);
    // The next language in order, wrapping to English; no save, no reload.
    void SwitchLanguage();
    // Back to the device's language; no save, no reload.
    void ChooseDefaultLanguage();

protected:
    unsigned UpdateNeeds() const override { return 0; }
};

}  // namespace Localization
