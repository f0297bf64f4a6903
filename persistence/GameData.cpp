/*
 * Maps the game record to and from a JSON object, one key per field. Both directions must spell a
 * key alike, since a mismatch reads as an absent field and gives no warning.
 */
#include "persistence/GameData.h"

nlohmann::ordered_json GameData::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["currentLevel"] = currentLevel;
    json["vibrationOn"] = vibrationOn;
    json["soundOn"] = soundOn;
    json["musicOn"] = musicOn;
    // Left to nlohmann, NaN or infinity would be dumped as null, which Read would report as a
    // wrong type; Float makes them 0.0.
    json["chestProgress"] = RecordFields::Float(chestProgress);
    json["fakeLevel"] = fakeLevel;
    json["pushEnabled"] = pushEnabled;
    json["pushHour"] = pushHour;
    json["localization"] = localization;
    return json;
}

void GameData::Read(RecordFields& fields) {
    fields.Read("currentLevel", currentLevel);
    fields.Read("vibrationOn", vibrationOn);
    fields.Read("soundOn", soundOn);
    fields.Read("musicOn", musicOn);
    fields.Read("chestProgress", chestProgress);
    fields.Read("fakeLevel", fakeLevel);
    fields.Read("pushEnabled", pushEnabled);
    fields.Read("pushHour", pushHour);
    fields.Read("localization", localization);
}
