/*
 * Turns text, integers, date-times and JSON values into signed 32-bit hashes. Text is decoded to
 * UTF-16 units, which feed two running hashes in turn. Date-times and JSON integers go through the
 * 64-bit fold, while other JSON values are routed by the type they hold. No state is kept between
 * calls, so a result depends only on the input and the fixed settings.
 */
#include "persistence/TamperHash.h"

#include <vector>

#include "persistence/TamperSettings.h"

namespace {
constexpr char16_t Replacement = 0xFFFD;

// Decodes UTF-8 to UTF-16 code units; each byte that does not start a well-formed
// sequence becomes one replacement unit.
std::vector<char16_t> Utf16Units(std::string_view text) {
    std::vector<char16_t> units;
    units.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one, such as a stray continuation byte.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        // Checked before the loop reads on, so a sequence cut off by the end of the text is never
        // read past it.
        bool good = length > 0 && i + length <= text.size();
        for (int k = 1; good && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            good = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms, surrogates and codes beyond Unicode: C0 80 decodes to 0, below
        // the 0x80 that a two-byte sequence must reach.
        good = good && code >= Smallest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        if (!good) {
            units.push_back(Replacement);
            // Only one byte is skipped, so decoding can pick up again at a valid sequence right
            // behind the bad byte.
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            // Codes above 0xFFFF become a surrogate pair: U+1F600 leaves 0xF600, giving 0xD83D and
            // 0xDE00.
            code -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(code));
        }
        i += static_cast<std::size_t>(length);
    }
    return units;
}
}  // namespace

std::int32_t TamperHash::StringHash(std::string_view utf8) {
    const std::vector<char16_t> units = Utf16Units(utf8);
    std::uint32_t h1 = TamperSettings::HashSeed;
    std::uint32_t h2 = TamperSettings::HashSeed;
    // Units at even positions go into h1 and those at odd positions into h2. Empty text skips the
    // loop and still gets a hash, made from the seeds alone.
    for (std::size_t i = 0; i < units.size() && units[i] != 0; i += 2) {
        h1 = (h1 * TamperSettings::SmallMultiplier) ^ units[i];
        if (i + 1 >= units.size() || units[i + 1] == 0) break;
        h2 = (h2 * TamperSettings::SmallMultiplier) ^ units[i + 1];
    }
    // The sums stay unsigned until here because unsigned overflow wraps by definition, while
    // signed overflow is undefined.
    return static_cast<std::int32_t>(h1 + h2 * TamperSettings::LargeMultiplier);
}

std::int32_t TamperHash::ValueHash(std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    // Values from 0 to 2147483647 hash to themselves; 0x100000005 gives 5 ^ 1 = 4.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32));
}

std::int32_t TamperHash::ValueHash(const Platform::DateTime& value) { return ValueHash(value.Ticks()); }

std::int32_t TamperHash::ValueHash(const nlohmann::ordered_json& value) {
    switch (value.type()) {
        case nlohmann::ordered_json::value_t::number_integer: return ValueHash(value.get<std::int64_t>());
        // The JSON parser holds non-negative integers as unsigned, while one added from an int is
        // signed. Both must hash alike, or a value would fail its check after a reload.
        case nlohmann::ordered_json::value_t::number_unsigned:
            return ValueHash(static_cast<std::int64_t>(value.get<std::uint64_t>()));
        case nlohmann::ordered_json::value_t::boolean: return value.get<bool>() ? 1 : 0;
        case nlohmann::ordered_json::value_t::string: return StringHash(value.get_ref<const std::string&>());
        case nlohmann::ordered_json::value_t::null: return 0;
        // The replace handler keeps dump from throwing on text that is not valid UTF-8.
        default: return StringHash(value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    }
}
