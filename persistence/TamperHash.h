#pragma once
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/Clock.h"

// The hashes behind protected save entries: the derived entry names and the check numbers.
// Results are signed 32-bit numbers computed with wrap-around arithmetic.
class TamperHash {
public:
    // Hash of the text's UTF-16 code units (the text is given as UTF-8; a malformed byte
    // counts as U+FFFD). A zero unit ends the text.
    static std::int32_t StringHash(std::string_view utf8);

    // Integers fold their high 32 bits onto the low ones, booleans are 1 or 0, text uses
    // StringHash and null is 0. Other JSON values (never written by the game) hash their
    // compact JSON text.
    static std::int32_t ValueHash(const nlohmann::ordered_json& value);
    // The tick count (100 ns since year 1), folded like an integer.
    static std::int32_t ValueHash(const Platform::DateTime& value);
    static std::int32_t ValueHash(std::int64_t value);
};
