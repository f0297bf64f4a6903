#pragma once
#include "platform/render/FontAtlas.h"

namespace RenderTest {

// A tiny monospaced atlas with exact numbers: base size 10, every glyph 10 wide, ascent 8,
// descent -2, no line gap; "AV" kerns by -2. Covers A-Z, space, '?', '关' and '，'.
inline Platform::Render::FontAtlas MonospaceAtlas() {
    using namespace Platform::Render;
    FontAtlas atlas(64, 32, 10, 2, std::vector<std::uint8_t>(64 * 32, 7));
    FontFace face;
    face.name = "Mono";
    face.ascent = 8;
    face.descent = -2;
    auto glyph = [](char32_t c, std::uint16_t x) {
        return GlyphInfo{static_cast<std::uint32_t>(c), x, 0, 8, 10, 1, -8, 10};
    };
    for (char32_t c = U'A'; c <= U'Z'; ++c) face.glyphs.push_back(glyph(c, static_cast<std::uint16_t>(c - U'A')));
    face.glyphs.push_back(glyph(U'?', 40));
    face.glyphs.push_back(glyph(U'关', 48));
    face.glyphs.push_back(glyph(U'，', 56));
    face.glyphs.push_back({U' ', 0, 0, 0, 0, 0, 0, 10});
    face.kerning.push_back({U'A', U'V', -2});
    atlas.AddFace(face);
    return atlas;
}

}  // namespace RenderTest
