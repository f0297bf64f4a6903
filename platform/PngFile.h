#pragma once
#include <cstdint>
#include <string>

namespace Platform {

// Writes `channels` (3: RGB, 4: RGBA) bytes a pixel, rows top first, as a PNG file. False when
// the file cannot be written.
bool WritePng(const std::string& path, int width, int height, int channels, const std::uint8_t* pixels);

}  // namespace Platform
