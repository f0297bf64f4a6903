/*
 * Writes the skins record to JSON and reads it back; both methods must keep the same keys, "items"
 * and "coins".
 */
#include "persistence/CustomizationData.h"

nlohmann::ordered_json CustomizationData::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["items"] = nlohmann::ordered_json::array();
    for (const ItemData& item : items) json["items"].push_back(item.ToJson());
    json["coins"] = coins;
    return json;
}

void CustomizationData::Read(RecordFields& fields) {
    fields.ReadList("items", items);
    fields.Read("coins", coins);
}
