#pragma once
#include <string>

#include "persistence/GameData.h"

// The player's own choices: music, sound, vibration, reminders and their hour, and the language.
// They are kept in the saved game record beside the progress, under the record's own keys, and
// load and save on their own: a changed setting is saved without the level flow.
struct PlayerSettings {
    bool musicOn = true;
    bool soundOn = true;
    bool vibrationOn = true;
    bool pushEnabled = true;
    int pushHour = -1;     // -1 until the reminder schedule picks an hour
    std::string language;  // name of the chosen language; empty until one is chosen

    // From the stored game record; the defaults when nothing is stored.
    static PlayerSettings Load();
    // Into the stored game record; the progress stored there stays as it is.
    void Save() const;
    // The game record of these choices with the given progress.
    GameData WithProgress(int currentLevel, int fakeLevel) const;

    // The choices of this run: read at start, changed by the settings window, the language
    // choice and the reminder schedule, and saved from here. A rewarded video that mutes the
    // music leaves the player's own choice here untouched.
    static PlayerSettings& Current();
};
