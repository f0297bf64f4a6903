#include "persistence/PlayerSettings.h"

#include "persistence/DataController.h"
#include "platform/EngineValue.h"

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
    DataController::SaveGame(WithProgress(stored.currentLevel, stored.fakeLevel));
}

GameData PlayerSettings::WithProgress(int currentLevel, int fakeLevel) const {
    GameData data;
    data.currentLevel = currentLevel;
    data.fakeLevel = fakeLevel;
    data.vibrationOn = vibrationOn;
    data.musicOn = musicOn;
    data.soundOn = soundOn;
    data.pushEnabled = pushEnabled;
    data.pushHour = pushHour;
    data.localization = language;
    return data;
}

PlayerSettings& PlayerSettings::Current() {
    static Platform::EngineValue<PlayerSettings> current;
    return current.Get();
}
