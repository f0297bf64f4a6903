/*
 * Turns stored JSON values into typed C++ values and turns defaults into the text that gets
 * stored. The Convert overloads look at the JSON type first, and text for a number, boolean or
 * date-time goes on to the parsing helpers. TextForm and DateTimeText go the other way, and what
 * they write for an int, bool or date-time is a form the matching Convert accepts, so the two
 * sides must change together. Parsers work on local values and assign the result last, which keeps
 * a failed read from changing the caller's variable.
 */
#include "persistence/ValueConverter.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {
std::string Trimmed(const std::string& text) {
    const char* space = " \t\r\n\f\v";
    std::size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// The word must be given in lower case, since only the text's characters are lowered. The final
// length test rejects longer text such as "trueish".
bool EqualsIgnoringCase(const std::string& text, const char* word) {
    std::size_t i = 0;
    for (; word[i]; ++i) {
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    }
    return i == text.size();
}

bool ParseInt(const std::string& raw, int& out) {
    std::string text = Trimmed(raw);
    // from_chars takes no leading plus, so one is removed here. Text like "+-5" keeps its plus and
    // fails; otherwise it would read as -5.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.erase(0, 1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole trimmed text: "12a", empty text and values beyond int all
    // fail.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return false;
    out = value;
    return true;
}

bool IsDigits(const std::string& text, std::size_t from, std::size_t count) {
    if (from + count > text.size()) return false;
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

// Checks nothing itself: callers run IsDigits over the same range first, which covers both bounds
// and characters.
int Digits(const std::string& text, std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

// Reads nothing, "Z", "+hh:mm", "-hh:mm", "+hhmm" or "+hh" from `at` to the end. An offset
// comes back in seconds east of universal time.
enum class Zone { None, Utc, Offset };
bool ReadZone(const std::string& text, std::size_t at, Zone& zone, int& offset) {
    zone = Zone::None;
    offset = 0;
    if (at == text.size()) return true;
    if (text[at] == 'Z') {
        zone = Zone::Utc;
        // Text after the "Z" fails the read although zone is already set, so the result must be
        // tested before zone is used.
        return at + 1 == text.size();
    }
    if (text[at] != '+' && text[at] != '-') return false;
    const std::size_t rest = text.size() - at - 1;
    int hours = 0, minutes = 0;
    if (rest == 2 && IsDigits(text, at + 1, 2)) {
        hours = Digits(text, at + 1, 2);
    } else if (rest == 4 && IsDigits(text, at + 1, 4)) {
        hours = Digits(text, at + 1, 2);
        minutes = Digits(text, at + 3, 2);
    } else if (rest == 5 && IsDigits(text, at + 1, 2) && text[at + 3] == ':' && IsDigits(text, at + 4, 2)) {
        hours = Digits(text, at + 1, 2);
        minutes = Digits(text, at + 4, 2);
    } else {
        return false;
    }
    if (hours > 23 || minutes > 59) return false;
    zone = Zone::Offset;
    // The sign covers hours and minutes alike: "-05:30" gives -(18000 + 1800) = -19800.
    offset = (text[at] == '-' ? -1 : 1) * (hours * 3600 + minutes * 60);
    return true;
}
}  // namespace

bool ValueConverter::Convert(const Json& token, int& out) {
    if (token.is_number_integer()) {
        // Unsigned values are compared as unsigned, because reading 18446744073709551615 as signed
        // would give -1 and pass the range test.
        if (token.is_number_unsigned()) {
            auto value = token.get<std::uint64_t>();
            if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
            out = static_cast<int>(value);
            return true;
        }
        auto value = token.get<std::int64_t>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(value);
        return true;
    }
    if (token.is_number_float()) {
        // Fractions are rounded, not refused: 2.6 reads as 3, and under the default rounding mode
        // 2.5 reads as 2. The range is tested after rounding and before the cast, which is
        // undefined for values that do not fit.
        double value = std::nearbyint(token.get<double>());
        if (!std::isfinite(value) || value < std::numeric_limits<int>::min() ||
            value > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(value);
        return true;
    }
    return token.is_string() && ParseInt(token.get_ref<const std::string&>(), out);
}

bool ValueConverter::Convert(const Json& token, bool& out) {
    if (token.is_boolean()) {
        out = token.get<bool>();
        return true;
    }
    // Numbers are not taken as booleans, so a stored 1 or 0 fails.
    if (!token.is_string()) return false;
    std::string text = Trimmed(token.get_ref<const std::string&>());
    if (EqualsIgnoringCase(text, "true")) out = true;
    else if (EqualsIgnoringCase(text, "false")) out = false;
    else return false;
    return true;
}

// Booleans give the same spelling as TextForm(bool). Arrays and objects are refused.
bool ValueConverter::Convert(const Json& token, std::string& out) {
    if (token.is_string()) out = token.get<std::string>();
    else if (token.is_boolean()) out = token.get<bool>() ? "True" : "False";
    else if (token.is_number()) out = token.dump();
    else if (token.is_null()) out.clear();
    else return false;
    return true;
}

bool ValueConverter::Convert(const Json& token, Platform::DateTime& out) {
    return token.is_string() && ParseDateTime(token.get_ref<const std::string&>(), out);
}

bool ValueConverter::Convert(const Json& token, Json& out) {
    out = token;
    return true;
}

ValueConverter::Json ValueConverter::TextForm(int value) { return std::to_string(value); }
ValueConverter::Json ValueConverter::TextForm(bool value) { return value ? "True" : "False"; }
ValueConverter::Json ValueConverter::TextForm(const std::string& value) { return value; }
ValueConverter::Json ValueConverter::TextForm(const Platform::DateTime& value) { return DateTimeText(value); }
ValueConverter::Json ValueConverter::TextForm(const Json& value) { return value; }

std::string ValueConverter::DateTimeText(const Platform::DateTime& value) {
    using Platform::DateTimeKind;
    std::string text = value.ToIso();
    // A zero tick must skip this block: trimming its zeros would leave a bare ".", which
    // ParseDateTime rejects.
    if (value.tick > 0) {
        // Seven digits, trailing zeros left out: ".5", ".25", ".9999999".
        char digits[16];
        // Padding to seven digits keeps leading zeros in place: tick 50 becomes "0000050" and then
        // ".000005".
        std::snprintf(digits, sizeof digits, "%07d", value.tick % static_cast<int>(Platform::DateTime::TicksPerSecond));
        std::string fraction(digits);
        fraction.erase(fraction.find_last_not_of('0') + 1);
        text += "." + fraction;
    }
    if (value.kind == DateTimeKind::Utc) {
        text += "Z";
    } else if (value.kind == DateTimeKind::Local) {
        const int offset = Platform::Clock::UtcOffsetSeconds(value);
        // The magnitude is split and the sign printed separately, so -12600 seconds gives 210
        // minutes and "-03:30", with no second minus in the minutes.
        const int minutes = (offset < 0 ? -offset : offset) / 60;
        char zone[16];
        std::snprintf(zone, sizeof zone, "%c%02d:%02d", offset < 0 ? '-' : '+', minutes / 60 % 100, minutes % 60);
        text += zone;
    }
    return text;
}

bool ValueConverter::ParseDateTime(const std::string& text, Platform::DateTime& out) {
    using Platform::DateTime;
    using Platform::DateTimeKind;
    // The date and time of day, to the second (shorter forms of older files too).
    constexpr std::size_t SecondsEnd = 19;
    // Text of 19 characters or fewer has no room for a fraction or zone after the seconds, so
    // ParseIso judges it whole.
    if (text.size() <= SecondsEnd) return DateTime::ParseIso(text, out);
    DateTime t;
    if (!DateTime::ParseIso(text.substr(0, SecondsEnd), t)) return false;
    std::size_t at = SecondsEnd;
    if (text[at] == '.') {
        // Every digit is kept down to the tick; digits below a tick cannot be held and are dropped.
        std::size_t end = at + 1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        if (end == at + 1) return false;
        int tick = 0;
        // Always runs seven places, counting missing digits as zero: ".25" gives 2500000 and
        // ".123456789" gives 1234567. Testing i < end first also stops reads past the text.
        for (std::size_t i = at + 1; i < at + 8; ++i) tick = tick * 10 + (i < end ? text[i] - '0' : 0);
        t.tick = tick;
        at = end;
    }
    Zone zone = Zone::None;
    int offset = 0;
    // Starts where the seconds or fraction ended and must use up the rest, so trailing characters
    // fail the whole read.
    if (!ReadZone(text, at, zone, offset)) return false;
    // Subtracting an offset gives universal time: 11:00 at +01:00 is 10:00, which ToLocal then
    // converts. The product needs 64 bits, as one hour is already 36,000,000,000 ticks.
    if (zone == Zone::Utc) {
        t.kind = DateTimeKind::Utc;
    } else if (zone == Zone::Offset) {
        // An offset names an instant: it is read as the local time of that instant here.
        t = Platform::Clock::ToLocal(t.Ticks() - static_cast<std::int64_t>(offset) * DateTime::TicksPerSecond);
    }
    out = t;
    return true;
}
