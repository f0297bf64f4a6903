/*
 * Reads the framebuffer into a top-down RGBA image through a temporary bottom-up buffer, and hands
 * finished images to the PNG writer. Capture needs a current GL context; WritePng works on the
 * image's memory alone.
 */
#include "platform/render/Screenshot.h"

#include <algorithm>
#include <cstring>

#include "platform/Fail.h"
#include "platform/Log.h"
#include "platform/PngFile.h"
#include "platform/render/Gl.h"

namespace Platform::Render {

Image Screenshot::Capture(int width, int height) {
    Image image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    image.pixels.resize(bottomUp.size());
    // GL returns the bottom row first, so rows are copied in reverse: at height 3, row 0 comes
    // from row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(&image.pixels[static_cast<std::size_t>(y) * row],
                    &bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row);
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

bool Screenshot::WritePng(const std::string& path, const Image& image) {
    // The writer is given only a pointer and dimensions, so a pixel buffer shorter than width *
    // height * 4 bytes is refused first.
    FULCRUM_FAIL_IF(image.Empty() || image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 4,
                    "screenshot: nothing to write to " + path, false);
    FULCRUM_FAIL_IF(!Platform::WritePng(path, image.width, image.height, 4, image.pixels.data()),
                    "screenshot: cannot write " + path, false);
    return true;
}

}  // namespace Platform::Render
