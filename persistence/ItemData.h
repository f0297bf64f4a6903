#pragma once
#include <nlohmann/json.hpp>

#include "persistence/RecordFields.h"

// The saved state of one skin.
struct ItemData {
    static constexpr const char* RecordName = "ItemData";

    bool purchased = false;
    bool selected = false;
    int id = 0;  // the skin's id

    nlohmann::ordered_json ToJson() const;
    void Read(RecordFields& fields);
};
