#include "persistence/PlayerSettings.h"

#include "persistence/DataController.h"

PlayerSettings PlayerSettings::Load() {
    const GameData data = DataController::LoadGame();
    PlayerSettings s;
    s.musicOn = data.musicOn;
    s.soundOn = data.soundOn;
    s.vibrationOn = data.vibrationOn;
    s.pushEnabled = data.pushEnabled;
    s.pushHour = data.pushHour;
    s.language = data.localization;
    return s;
}

void PlayerSettings::Save() const {
    const GameData stored = DataController::LoadGame();
    DataController::SaveGame(stored.currentLevel, stored.fakeLevel, 0.0f, vibrationOn, musicOn, soundOn, pushEnabled,
                             pushHour, language);
}

PlayerSettings& PlayerSettings::Current() {
    static PlayerSettings current;
    return current;
}
