/*
 * Keeps a picture as rows of three bytes per pixel, top row first, and draws into it. Lines,
 * dashes and letters are all built from Fill, which writes the pixels, so its clipping covers them
 * too. WritePng passes the same buffer on without converting it.
 */
#include "app/levels/Canvas.h"

#include <algorithm>
#include <cstdlib>

#include "app/levels/PixelFont.h"
#include "platform/PngFile.h"

// Sizes below 1 become 1, so the buffer is never empty. _pixels is sized from _width and _height,
// which must stay declared before it.
Canvas::Canvas(int width, int height, Colour background)
    : _width(std::max(width, 1)), _height(std::max(height, 1)),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 3) {
    Fill(0, 0, _width, _height, background);
}

Canvas::Colour Canvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {};
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 3;
    return {_pixels[at], _pixels[at + 1], _pixels[at + 2]};
}

void Canvas::Fill(int x, int y, int w, int h, Colour colour) {
    // A rectangle wholly outside the picture, or with no positive size, leaves the loops empty.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, _width), y1 = std::min(y + h, _height);
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            const std::size_t at =
                (static_cast<std::size_t>(py) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(px)) * 3;
            _pixels[at] = colour.r;
            _pixels[at + 1] = colour.g;
            _pixels[at + 2] = colour.b;
        }
    }
}

void Canvas::Line(int x0, int y0, int x1, int y1, Colour colour, int thickness) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    const int half = thickness / 2;
    // Bresenham's method: error balances x steps against y steps in whole numbers. From (0,0) to
    // (4,2) it visits (1,1), (2,1), (3,2) and (4,2).
    int error = dx + dy;
    for (;;) {
        Fill(x0 - half, y0 - half, thickness, thickness, colour);
        if (x0 == x1 && y0 == y1) break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

void Canvas::DashedLine(int x0, int y0, int x1, int y1, Colour colour, int dash) {
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
        // With a dash of 6, steps 0 to 5 are drawn and 6 to 11 skipped; dash must not be 0.
        if ((i / dash) % 2 != 0) continue;
        const int x = steps == 0 ? x0 : x0 + (x1 - x0) * i / steps;
        const int y = steps == 0 ? y0 : y0 + (y1 - y0) * i / steps;
        Fill(x, y, 1, 1, colour);
    }
}

int Canvas::TextWidth(const std::string& text, int scale) {
    return static_cast<int>(text.size()) * (PixelFont::Width + 1) * scale;
}

int Canvas::Text(int x, int y, const std::string& text, Colour colour, int scale) {
    int at = x;
    for (char c : text) {
        const auto& rows = PixelFont::Glyph(c);
        for (int row = 0; row < PixelFont::Height; ++row) {
            for (int column = 0; column < PixelFont::Width; ++column) {
                // The leftmost column is the highest of the glyph's Width bits: at width 5, column
                // 0 tests bit 4.
                if (rows[static_cast<std::size_t>(row)] & (1u << (PixelFont::Width - 1 - column))) {
                    Fill(at + column * scale, y + row * scale, scale, scale, colour);
                }
            }
        }
        // The blank column follows the last character too, so the returned width equals TextWidth.
        at += (PixelFont::Width + 1) * scale;
    }
    return at - x;
}

bool Canvas::WritePng(const std::string& path) const {
    return Platform::WritePng(path, _width, _height, 3, _pixels.data());
}
