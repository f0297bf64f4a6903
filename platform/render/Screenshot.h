#pragma once
#include <string>

#include "platform/render/Image.h"

namespace Platform::Render {

// Reads the current framebuffer back and writes pictures as PNG.
class Screenshot {
public:
    // The bound framebuffer's pixels, top row first, alpha forced opaque (the screen is).
    static Image Capture(int width, int height);
    // Error line and false when the file cannot be written.
    static bool WritePng(const std::string& path, const Image& image);
};

}  // namespace Platform::Render
