#pragma once
#include <cstdint>
#include <vector>

namespace Platform::Render {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// An 8-bit RGBA picture, rows from the top.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4

    bool Empty() const { return width <= 0 || height <= 0; }
    Rgba8 At(int x, int y) const {
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                         static_cast<std::size_t>(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

}  // namespace Platform::Render
