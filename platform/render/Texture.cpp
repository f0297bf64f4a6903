/*
 * Owns one GL texture name from upload to deletion. The constructor allocates and fills the image,
 * Update overwrites it in place, and moves hand the name over so that one object deletes it. The
 * GL context must be current for all of these, and both uploads leave no 2-D texture bound and the
 * unpack alignment at 4.
 */
#include "platform/render/Texture.h"

#include <utility>

namespace Platform::Render {

namespace {

GLenum GlFormat(Texture::Format format) { return format == Texture::Format::Alpha8 ? GL_ALPHA : GL_RGBA; }

}  // namespace

Texture::Texture(int width, int height, Format format, const std::uint8_t* pixels, bool smooth)
    : _width(width), _height(height), _format(format) {
    glGenTextures(1, &_handle);
    glBindTexture(GL_TEXTURE_2D, _handle);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Alpha rows are one byte per texel; the default 4-byte row alignment would skew odd widths.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLenum glFormat = GlFormat(format);
    // OpenGL ES 2 requires the internal format to equal the pixel format. Null pixels allocate the
    // image with undefined contents.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(glFormat), width, height, 0, glFormat, GL_UNSIGNED_BYTE,
                 pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
}

Texture::~Texture() { Release(); }

// The source keeps its size but its handle becomes 0, so its destructor deletes nothing.
Texture::Texture(Texture&& other) noexcept
    : _handle(std::exchange(other._handle, 0)),
      _width(other._width),
      _height(other._height),
      _format(other._format) {}

Texture& Texture::operator=(Texture&& other) noexcept {
    // Without this test, self-assignment would delete the texture it is meant to keep.
    if (this != &other) {
        Release();
        _handle = std::exchange(other._handle, 0);
        _width = other._width;
        _height = other._height;
        _format = other._format;
    }
    return *this;
}

void Texture::Release() {
    if (_handle) glDeleteTextures(1, &_handle);
    _handle = 0;
}

// Reads the full image without row padding: a 3 by 2 texture needs 6 bytes as Alpha8 and 24 as
// Rgba8.
void Texture::Update(const std::uint8_t* pixels) {
    glBindTexture(GL_TEXTURE_2D, _handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLenum glFormat = GlFormat(_format);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, _width, _height, glFormat, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace Platform::Render
