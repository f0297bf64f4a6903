/*
 * Converts stored JSON values to the requested type and turns defaults into their stored form.
 * Each Convert overload first looks at the JSON type, then parses text if that type allows it.
 * Parsing works on local copies, and the result is assigned only once it is accepted, which lets
 * callers keep their own fallback.
 */
#include "persistence/ValueConverter.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace {
std::string Trimmed(const std::string& text) {
    const char* space = " \t\r\n\f\v";
    std::size_t first = text.find_first_not_of(space);
    // Blank text must leave here, since substr would throw when given npos as its start.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Only the text is lowered, so `word` must be given in lower case. The final length test refuses
// longer text such as "truex".
bool EqualsIgnoringCase(const std::string& text, const char* word) {
    std::size_t i = 0;
    for (; word[i]; ++i) {
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    }
    return i == text.size();
}

bool ParseInt(const std::string& raw, int& out) {
    std::string text = Trimmed(raw);
    // from_chars does not accept a leading plus, so one is removed. "+-5" keeps its plus and is
    // therefore refused instead of being read as -5.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.erase(0, 1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must use up the whole text: "12abc" stops early and fails, as do empty text and
    // numbers outside int's range.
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

// Accepts nothing, "Z", "+hh:mm", "-hh:mm", "+hhmm" or "+hh" from `at` to the end.
bool IsZoneSuffix(const std::string& text, std::size_t at) {
    if (at == text.size()) return true;
    if (text[at] == 'Z') return at + 1 == text.size();
    if (text[at] != '+' && text[at] != '-') return false;
    std::string rest = text.substr(at + 1);
    if (rest.size() == 2) return IsDigits(rest, 0, 2);
    if (rest.size() == 4) return IsDigits(rest, 0, 4);
    return rest.size() == 5 && IsDigits(rest, 0, 2) && rest[2] == ':' && IsDigits(rest, 3, 2);
}
}  // namespace

bool ValueConverter::Convert(const Json& token, int& out) {
    if (token.is_number_integer()) {
        // is_number_integer is also true for unsigned values, so these are split off here and
        // compared as 64-bit unsigned before narrowing.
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
        // Fractions are rounded, not refused; in the default rounding mode halves go to the even
        // neighbour, so 2.5 gives 2 and 3.5 gives 4. The range is tested after rounding, because
        // casting a double that does not fit an int is undefined.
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
    // JSON numbers are not taken as booleans, so 1 and 0 fail here.
    if (!token.is_string()) return false;
    std::string text = Trimmed(token.get_ref<const std::string&>());
    if (EqualsIgnoringCase(text, "true")) out = true;
    else if (EqualsIgnoringCase(text, "false")) out = false;
    else return false;
    return true;
}

bool ValueConverter::Convert(const Json& token, std::string& out) {
    // Arrays and objects match no branch and fail. Booleans give the same "True" and "False" that
    // TextForm stores.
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

// to_string makes this a JSON string, not a number; Convert to int parses it back.
ValueConverter::Json ValueConverter::TextForm(int value) { return std::to_string(value); }
ValueConverter::Json ValueConverter::TextForm(bool value) { return value ? "True" : "False"; }
ValueConverter::Json ValueConverter::TextForm(const std::string& value) { return value; }
ValueConverter::Json ValueConverter::TextForm(const Platform::DateTime& value) { return value.ToIso(); }
ValueConverter::Json ValueConverter::TextForm(const Json& value) { return value; }

bool ValueConverter::ParseDateTime(const std::string& text, Platform::DateTime& out) {
    if (Platform::DateTime::ParseIso(text, out)) return true;
    // "2026-12-23T11:00:00.1234567+03:00": the clock works in whole local seconds.
    constexpr std::size_t SecondsEnd = 19;
    // Text of at most 19 characters has no suffix to strip, so the failed ParseIso above is final.
    if (text.size() <= SecondsEnd) return false;
    std::size_t at = SecondsEnd;
    if (text[at] == '.') {
        std::size_t digits = at + 1;
        while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
        // A dot needs at least one digit after it.
        if (digits == at + 1) return false;
        at = digits;
    }
    if (!IsZoneSuffix(text, at)) return false;
    // The offset is dropped without shifting the time: in the example above the digits end at
    // index 27, "+03:00" passes as a zone, and the result is 11:00:00.
    return Platform::DateTime::ParseIso(text.substr(0, SecondsEnd), out);
}
