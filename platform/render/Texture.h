#pragma once
#include <cstdint>

#include "platform/render/Gl.h"

namespace Platform::Render {

// A 2-D texture, clamped at the edges and without mipmaps, so any size works on WebGL 1.
class Texture {
public:
    enum class Format { Alpha8, Rgba8 };

    Texture() = default;
    Texture(int width, int height, Format format, const std::uint8_t* pixels, bool smooth);
    ~Texture();
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Replaces the whole image (same size and format).
    void Update(const std::uint8_t* pixels);
    GLuint Handle() const { return _handle; }
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    void Release();

    GLuint _handle = 0;
    int _width = 0, _height = 0;
    Format _format = Format::Rgba8;
};

}  // namespace Platform::Render
