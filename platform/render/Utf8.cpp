/*
 * Turns UTF-8 bytes into code points: Decode and DecodeInto loop over Next, which moves pos by at
 * least one byte per call, so the loops end on malformed input too.
 */
#include "platform/render/Utf8.h"

namespace Platform::Render {

// Needs pos < text.size(), as the lead byte is read unchecked.
char32_t Utf8::Next(std::string_view text, std::size_t& pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    int length;
    char32_t value;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        ++pos;
        return Replacement;
    }
    if (pos + length > text.size()) {
        ++pos;
        return Replacement;
    }
    for (int i = 1; i < length; ++i) {
        unsigned char c = byte(pos + i);
        if ((c & 0xC0) != 0x80) {
            ++pos;
            return Replacement;
        }
        value = (value << 6) | (c & 0x3F);
    }
    static constexpr char32_t Smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    // Indexed by sequence length: 0xC0 0xAF gives 0x2F from two bytes, below 0x80, so it is
    // overlong and rejected.
    if (value < Smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++pos;
        return Replacement;
    }
    pos += static_cast<std::size_t>(length);
    return value;
}

std::vector<char32_t> Utf8::Decode(std::string_view text) {
    std::vector<char32_t> out;
    DecodeInto(text, out);
    return out;
}

void Utf8::DecodeInto(std::string_view text, std::vector<char32_t>& out) {
    out.clear();
    // Each code point takes at least one byte, so the loop never outgrows this.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) out.push_back(Next(text, pos));
}

}  // namespace Platform::Render
