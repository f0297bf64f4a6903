#pragma once
#include <string>

#include "persistence/GameData.h"

// The player's own choices as one record: music, sound, vibration, reminders and their hour, and
// the language. Each lives in the service that owns it (the sound manager, the vibration switch,
// the reminder schedule, the game controller's language); this record is built from them at the
// moment of saving, and the saved one is handed back to them when the game starts. It is kept
// in the saved game record beside the progress, under the record's own keys.
struct PlayerSettings {
    bool musicOn = true;
    bool soundOn = true;
    bool vibrationOn = true;
    bool pushEnabled = true;
    int pushHour = -1;     // -1 until the reminder schedule picks an hour
    std::string language;  // name of the chosen language; empty until one is chosen

    // The choices a saved game record holds.
    static PlayerSettings Of(const GameData& record);
    // The game record of these choices with the given progress.
    GameData WithProgress(int currentLevel, int fakeLevel) const;

    bool operator==(const PlayerSettings&) const = default;
};
