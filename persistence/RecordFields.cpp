/*
 * Reads typed fields out of one JSON object and collects the names of those that do not fit. Each
 * Read looks its key up through Field, returns at once when it is absent, and assigns only after
 * the type and range checks pass. The caller's field therefore holds either the stored value or
 * what it held before.
 */
#include "persistence/RecordFields.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/FloatText.h"

// The object is kept by reference and must outlive this reader. With the prefix "list[2]." a bad
// "id" is reported as "list[2].id".
RecordFields::RecordFields(const Json& object, std::string prefix) : _object(object), _prefix(std::move(prefix)) {}

const RecordFields::Json* RecordFields::Field(const char* name) const {
    auto it = _object.find(name);
    return it == _object.end() ? nullptr : &*it;
}

void RecordFields::Read(const char* name, int& field) {
    const Json* value = Field(name);
    if (value == nullptr) return;
    constexpr auto Lowest = std::numeric_limits<int>::min();
    constexpr auto Highest = std::numeric_limits<int>::max();
    // Tested first because is_number_integer is true for unsigned numbers too. Read as int64,
    // 18446744073709551615 would become -1 and pass the range check.
    if (value->is_number_unsigned()) {
        auto number = value->get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(Highest)) {
            field = static_cast<int>(number);
            return;
        }
    } else if (value->is_number_integer()) {
        auto number = value->get<std::int64_t>();
        if (number >= Lowest && number <= Highest) {
            field = static_cast<int>(number);
            return;
        }
    } else if (value->is_number_float()) {
        // Integral numbers written as 3.0 are still integers.
        double number = value->get<double>();
        // Both int limits are exact as doubles, so the cast cannot overflow: 3.0 gives 3, while
        // 3.5 and 3e9 are reported.
        if (number == std::floor(number) && number >= Lowest && number <= Highest) {
            field = static_cast<int>(number);
            return;
        }
    }
    Problem(name);
}

void RecordFields::Read(const char* name, bool& field) {
    const Json* value = Field(name);
    if (value == nullptr) return;
    if (value->is_boolean()) field = value->get<bool>();
    else Problem(name);
}

void RecordFields::Read(const char* name, float& field) {
    const Json* value = Field(name);
    if (value == nullptr) return;
    double number = value->is_number() ? value->get<double>() : 0.0;
    // The size is checked as a double, before the cast, because 1e39 does not fit a float. Whole
    // numbers are accepted too, so 1 reads as 1.0f.
    if (value->is_number() && std::fabs(number) <= std::numeric_limits<float>::max()) field = static_cast<float>(number);
    else Problem(name);
}

void RecordFields::Read(const char* name, std::string& field) {
    const Json* value = Field(name);
    if (value == nullptr) return;
    if (value->is_string()) field = value->get<std::string>();
    else Problem(name);
}

RecordFields::Json RecordFields::Float(float value) {
    if (!std::isfinite(value)) return 0.0;
    return Platform::ShortestDecimal(value);
}
