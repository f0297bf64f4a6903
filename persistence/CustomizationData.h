#pragma once
#include <vector>

#include <nlohmann/json.hpp>

#include "persistence/ItemData.h"
#include "persistence/RecordFields.h"

// The saved skins record: one item per skin, in skin order, and the coin balance.
struct CustomizationData {
    static constexpr const char* RecordName = "CustomizationData";

    std::vector<ItemData> items;
    int coins = 0;

    nlohmann::ordered_json ToJson() const;
    void Read(RecordFields& fields);
};
