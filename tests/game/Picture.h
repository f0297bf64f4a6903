#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace GameTest {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// A screenshot read back from its PNG, with the colour measures the picture checks use.
class Picture {
public:
    bool Load(const std::string& path);
    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }
    Rgb At(int x, int y) const;

private:
    int _width = 0, _height = 0;
    std::vector<std::uint8_t> _pixels;
};

// Angle between two colours as RGB directions: small for the same hue and saturation at any
// brightness, which is what lighting changes.
float HueAngle(Rgb pixel, Platform::Color colour);
int ColourDistance(Rgb pixel, Platform::Color colour);
float Brightness(Rgb pixel);

}  // namespace GameTest
