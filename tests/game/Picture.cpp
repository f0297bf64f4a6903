/*
 * Decodes a PNG into packed rows of three bytes per pixel and reduces a pixel and an expected
 * colour to one number a test can hold against a limit. At needs a successful Load first.
 */
#include "game/Picture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace GameTest {

bool Picture::Load(const std::string& path) {
    int channels = 0;
    // The final 3 makes the decoder deliver RGB whatever the PNG holds, which the stride of 3 in
    // At relies on.
    unsigned char* data = stbi_load(path.c_str(), &_width, &_height, &channels, 3);
    if (!data) return false;
    _pixels.assign(data, data + static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 3);
    stbi_image_free(data);
    return true;
}

Rgb Picture::At(int x, int y) const {
    // Coordinates outside the picture read the nearest edge pixel.
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
                                      static_cast<std::size_t>(x)) * 3];
    return {p[0], p[1], p[2]};
}

float HueAngle(Rgb p, Platform::Color c) {
    float a[3] = {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f}, b[3] = {c.r, c.g, c.b};
    float dot = 0, la = 0, lb = 0;
    for (int i = 0; i < 3; ++i) {
        dot += a[i] * b[i];
        la += a[i] * a[i];
        lb += b[i] * b[i];
    }
    // Black has no direction. Colours without negative parts are at most a quarter turn apart, so
    // this half turn exceeds every real angle.
    if (la <= 0 || lb <= 0) return 3.14159f;
    // Rounding can lift the cosine just above 1, where acos would give NaN.
    return std::acos(std::clamp(dot / std::sqrt(la * lb), -1.0f, 1.0f));
}

// Sums the channel differences, 0 to 765 for colours within 0..1; a channel of 0.5 counts as 128.
int ColourDistance(Rgb p, Platform::Color c) {
    return std::abs(p.r - static_cast<int>(c.r * 255 + 0.5f)) + std::abs(p.g - static_cast<int>(c.g * 255 + 0.5f)) +
           std::abs(p.b - static_cast<int>(c.b * 255 + 0.5f));
}

float Brightness(Rgb p) { return 0.299f * static_cast<float>(p.r) + 0.587f * static_cast<float>(p.g) + 0.114f * static_cast<float>(p.b); }

}  // namespace GameTest
