/*
 * Copies the player's options between the saved record and PlayerSettings, one field at a time.
 */
#include "persistence/PlayerSettings.h"

PlayerSettings PlayerSettings::Of(const GameData& record) {
    PlayerSettings s;
    s.musicOn = record.musicOn;
    s.soundOn = record.soundOn;
    s.vibrationOn = record.vibrationOn;
    s.pushEnabled = record.pushEnabled;
    s.pushHour = record.pushHour;
    s.language = record.localization;
    return s;
}

// chestProgress is not passed on and keeps its 0. An option added to the record needs a line here
// and in Of, or saving resets it.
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
