/*
 * Holds the PNG encoder's implementation, kept private to this translation unit, and wraps it in
 * one checked call.
 */
#include "platform/PngFile.h"

// Third-party code, compiled as its authors wrote it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb/stb_image_write.h"
#pragma GCC diagnostic pop

namespace Platform {

bool WritePng(const std::string& path, int width, int height, int channels, const std::uint8_t* pixels) {
    if (width <= 0 || height <= 0 || !pixels) return false;
    // The last argument is the row stride: rows must be packed without padding, so 10 RGBA pixels
    // take 40 bytes.
    return stbi_write_png(path.c_str(), width, height, channels, pixels, width * channels) != 0;
}

}  // namespace Platform
