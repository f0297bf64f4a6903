#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Platform::Render {

// UTF-8 decoding for text layout and the font baker. Malformed input (stray continuation
// bytes, truncated or overlong sequences, surrogates, values past U+10FFFF) decodes to
// U+FFFD one byte at a time, so a bad label shows a box instead of swallowing its neighbours.
class Utf8 {
public:
    static constexpr char32_t Replacement = 0xFFFD;

    // Decodes the code point at text[pos] and advances pos past it.
    static char32_t Next(std::string_view text, std::size_t& pos);
    static std::vector<char32_t> Decode(std::string_view text);
    // The same into `out` (emptied first), which keeps its storage from call to call.
    static void DecodeInto(std::string_view text, std::vector<char32_t>& out);
};

}  // namespace Platform::Render
