/*
 * Writes one skin's state as a JSON object and reads it back by the same keys, so both sides must
 * change together.
 */
#include "persistence/ItemData.h"

nlohmann::ordered_json ItemData::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["purchased"] = purchased;
    json["selected"] = selected;
    json["id"] = id;
    return json;
}

void ItemData::Read(RecordFields& fields) {
    fields.Read("purchased", purchased);
    fields.Read("selected", selected);
    fields.Read("id", id);
}
