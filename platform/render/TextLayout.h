#pragma once
#include <limits>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/render/FontAtlas.h"

namespace Platform::Render {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    float fontSize = 32;  // em size in pixels
    int face = 0;         // index into the atlas's faces
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    // Break lines at spaces, and between Chinese characters, to stay inside the width.
    bool wrap = false;
    // Make the font smaller (down to minFontSize) when the text would overflow its rectangle.
    bool shrinkToFit = false;
    float minFontSize = 8;
    float lineSpacing = 1.0f;  // multiple of the face's line height
    // Lines break as they would at this size when it is larger than fontSize: a text that grows
    // and shrinks (a pulse) keeps its lines instead of re-wrapping as it changes size.
    float wrapFontSize = 0;
    // Extra advance after each character, in atlas pixels (so it scales with the size): a bold
    // drawn by thickening the regular face's strokes needs the room its wider letters would take.
    float tracking = 0;
};

// A glyph's quad on screen (pixels, y down) and its corner texture coordinates in the atlas.
struct PlacedGlyph {
    Rect rect;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;
    float fontSize = 0;  // after shrinking
    Vec2 size;           // of the laid-out lines
    int lineCount = 0;
    bool fits = true;  // false when even the smallest size overflows the rectangle
};

// Places UTF-8 text: advances and kerning from the atlas, '\n' starts a line, optional
// word wrap, horizontal and vertical alignment, and shrinking to fit a rectangle.
class TextLayout {
public:
    static constexpr float Unbounded = std::numeric_limits<float>::infinity();

    // Size of the text's lines at style.fontSize; wrapped at maxWidth when style.wrap is set.
    static Vec2 Measure(const FontAtlas& atlas, std::string_view text, const TextStyle& style,
                        float maxWidth = Unbounded);
    static TextBlock Layout(const FontAtlas& atlas, std::string_view text, const Rect& rect, const TextStyle& style);
    // The same into `out`, whose glyph list keeps its storage: a frame that lays out the same
    // labels again takes no memory.
    static void Layout(const FontAtlas& atlas, std::string_view text, const Rect& rect, const TextStyle& style,
                       TextBlock& out);
};

}  // namespace Platform::Render
