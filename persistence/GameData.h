#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "persistence/RecordFields.h"

// The saved game record: the level reached and the player's options. The field order is
// the order of the JSON text.
struct GameData {
    static constexpr const char* RecordName = "GameData";

    int currentLevel = 0;
    bool vibrationOn = true;
    bool soundOn = true;
    bool musicOn = true;
    float chestProgress = 0.0f;  // always saved as 0 and never read
    int fakeLevel = 0;           // the level number shown to the player
    bool pushEnabled = true;
    int pushHour = -1;           // -1 until the reminder schedule picks an hour
    std::string localization;    // name of the chosen language; empty until one is chosen

    nlohmann::ordered_json ToJson() const;
    void Read(RecordFields& fields);
};
