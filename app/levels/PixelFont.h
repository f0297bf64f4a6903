#pragma once
#include <array>
#include <cstdint>

// A 5x7 pixel font for chart labels: A-Z (lower case drawn as upper case), 0-9 and
// " -+.,:/%()#=<>". Each glyph is seven rows, the top row first, bit 4 the leftmost pixel.
class PixelFont {
public:
    static constexpr int Width = 5;
    static constexpr int Height = 7;
    using Rows = std::array<std::uint8_t, Height>;

    // An unknown character is drawn as a hollow box.
    static const Rows& Glyph(char c);
};
