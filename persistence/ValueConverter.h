#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Clock.h"

// How stored settings values are read as the types the game asks for, and the text form
// in which a default is stored for a key that was missing. A conversion that cannot be
// made answers false and leaves `out` untouched; the caller falls back to its default.
class ValueConverter {
public:
    using Json = nlohmann::ordered_json;

    // A JSON integer, an integral JSON number or a text holding a decimal integer.
    static bool Convert(const Json& token, int& out);
    // A JSON boolean or the text "True"/"False" (any case).
    static bool Convert(const Json& token, bool& out);
    // Text as is; numbers and booleans in their text form; null as empty text.
    static bool Convert(const Json& token, std::string& out);
    // ISO 8601 text, as DateTimeText writes it (and the whole-second form of older files).
    static bool Convert(const Json& token, Platform::DateTime& out);
    static bool Convert(const Json& token, Json& out);

    // Defaults go into the file as JSON strings: "7", "True", "2026-12-23T11:00:00+01:00".
    // A JSON default is stored as it is.
    static Json TextForm(int value);
    static Json TextForm(bool value);
    static Json TextForm(const std::string& value);
    static Json TextForm(const Platform::DateTime& value);
    static Json TextForm(const Json& value);

    // A date-time as the save file holds it: "yyyy-MM-ddTHH:mm:ss", then the fraction of a
    // second when there is one (up to seven digits, trailing zeros left out), then "Z" for a
    // universal time or the local zone's offset for a local time ("+01:00"); nothing for a
    // date-time of no stated kind. "9999-12-31T23:59:59.9999999", "2025-03-04T00:00:00+01:00".
    static std::string DateTimeText(const Platform::DateTime& value);
    // Reads that form back with every digit of the fraction (to the tick) kept: "Z" as a
    // universal time, an offset converted to the local time of the instant it names, no zone
    // as no stated kind. Also reads the shorter "YYYY-MM-DD" and "YYYY-MM-DDTHH:MM".
    static bool ParseDateTime(const std::string& text, Platform::DateTime& out);

    static const char* TypeName(int) { return "an integer"; }
    static const char* TypeName(bool) { return "a boolean"; }
    static const char* TypeName(const std::string&) { return "text"; }
    static const char* TypeName(const Platform::DateTime&) { return "a date-time"; }
    static const char* TypeName(const Json&) { return "JSON"; }
};
