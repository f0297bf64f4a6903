#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Render {

// Where one glyph sits in the atlas and how it stands on the baseline. Measures are pixels at
// the atlas's base size; y grows downwards (yOffset is the bitmap's top relative to the baseline).
struct GlyphInfo {
    std::uint32_t codepoint = 0;
    std::uint16_t x = 0, y = 0, width = 0, height = 0;  // atlas rectangle; empty for spaces
    float xOffset = 0, yOffset = 0;
    float advance = 0;
};

struct KerningPair {
    std::uint32_t left = 0, right = 0;
    float amount = 0;  // added to the left glyph's advance
};

// One typeface of the atlas (for instance "Regular"), with its fallbacks already merged in.
struct FontFace {
    std::string name;
    float ascent = 0, descent = 0, lineGap = 0;  // descent is negative
    std::vector<GlyphInfo> glyphs;               // sorted by codepoint
    std::vector<KerningPair> kerning;            // sorted by (left, right)

    float LineHeight() const { return ascent - descent + lineGap; }
};

// Baked glyphs of one or more faces in one 8-bit bitmap holding signed distances: value 128 is
// the outline, and the value changes by 127 over `Spread()` base-size pixels, inside brighter.
// Sampled with a threshold, one small bitmap draws crisp text at any size.
class FontAtlas {
public:
    // 2: the bitmap is stored as differences from its neighbours (smaller once compressed).
    static constexpr std::uint32_t FileVersion = 2;

    FontAtlas() = default;
    FontAtlas(int width, int height, float baseSize, float spread, std::vector<std::uint8_t> pixels);

    int Width() const { return _width; }
    int Height() const { return _height; }
    float BaseSize() const { return _baseSize; }
    float Spread() const { return _spread; }
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }

    // Adds a face; its glyph and kerning tables are sorted here.
    void AddFace(FontFace face);
    int FaceCount() const { return static_cast<int>(_faces.size()); }
    const FontFace& Face(int index) const { return _faces[static_cast<std::size_t>(index)]; }
    int FaceIndex(std::string_view name) const;  // -1 when there is none of that name

    const GlyphInfo* Find(int face, char32_t codepoint) const;
    // The glyph, or the face's stand-in ('?' or U+FFFD) with one warning per missing code point.
    const GlyphInfo* FindOrFallback(int face, char32_t codepoint) const;
    float Kerning(int face, char32_t left, char32_t right) const;

    std::vector<std::uint8_t> Serialize() const;
    // Refuses (error log, empty result) truncated, oversized or inconsistent data.
    static std::optional<FontAtlas> Deserialize(std::span<const std::uint8_t> bytes);
    static std::optional<FontAtlas> Load(const std::string& path);
    bool Save(const std::string& path) const;

    // Adds the glyphs of a supplement baked with the same width, size and spread (a script
    // fetched only when a language needs it): its bitmap goes below this one, and each of its
    // faces adds the glyphs the face of the same name lacks. False (error log) when it does not fit.
    bool Merge(const FontAtlas& supplement);

private:
    int _width = 0, _height = 0;
    float _baseSize = 0, _spread = 0;
    std::vector<std::uint8_t> _pixels;
    std::vector<FontFace> _faces;
    mutable std::set<char32_t> _reportedMissing;
};

}  // namespace Platform::Render
