#pragma once
#include <cstdint>
#include <string>
#include <vector>

// An RGB picture in memory with the few strokes a chart needs, written out as a PNG. Text uses
// a built-in 5x7 pixel font (letters, digits and a little punctuation), scaled by whole pixels.
class Canvas {
public:
    struct Colour {
        std::uint8_t r = 0, g = 0, b = 0;
    };

    Canvas(int width, int height, Colour background);

    int Width() const { return _width; }
    int Height() const { return _height; }
    Colour At(int x, int y) const;

    void Fill(int x, int y, int w, int h, Colour colour);  // clipped to the picture
    void Line(int x0, int y0, int x1, int y1, Colour colour, int thickness = 1);
    void DashedLine(int x0, int y0, int x1, int y1, Colour colour, int dash = 6);
    // Text with its top-left corner at (x, y); returns the width drawn.
    int Text(int x, int y, const std::string& text, Colour colour, int scale = 2);
    static int TextWidth(const std::string& text, int scale = 2);
    static int TextHeight(int scale = 2) { return 7 * scale; }

    // False, with nothing left behind but what the writer made, when the file cannot be written.
    bool WritePng(const std::string& path) const;

private:
    int _width, _height;
    std::vector<std::uint8_t> _pixels;
};
