/*
 * Builds a FontAtlas from font files and a list of characters. Bake loads each distinct font once,
 * picks for every face and character the first source that has a glyph, and rasterises each
 * distinct glyph to a distance field. Pack then gives all images a place, and only after that are
 * the pixels copied and the glyph tables filled, since both need the final positions. A font that
 * fails to load or images that do not fit end the bake with an empty result, while a missing
 * character only logs a warning.
 */
#include "platform/render/FontBaker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <tuple>

#include "platform/Fail.h"
#include "platform/Log.h"

// Third-party code, compiled as its authors wrote it. The real packer comes first: stb_truetype
// otherwise brings a cut-down one of the same names.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include "stb/stb_rect_pack.h"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include "stb/stb_truetype.h"
#pragma GCC diagnostic pop

namespace Platform::Render {

namespace {

// stb_truetype keeps a pointer into `bytes` inside `info`, so the bytes must stay alive and
// unchanged as long as the font is used. Bake also uses the object's address as a key, which is
// why it lives on the heap and never moves.
struct LoadedFont {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    float scale = 1;
    float embolden = 0;  // pixels at the base size
};

// One distinct glyph image (faces sharing a fallback font share its glyphs' pixels).
struct BakedGlyph {
    int width = 0, height = 0, xOffset = 0, yOffset = 0;
    std::vector<std::uint8_t> pixels;
    int atlasX = 0, atlasY = 0;
};

std::string Hex(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

std::unique_ptr<LoadedFont> LoadFont(const FontBaker::Source& source, float baseSize) {
    std::ifstream file(source.path, std::ios::binary);
    FULCRUM_FAIL_IF(!file, "font baker: cannot open " + source.path, nullptr);
    auto font = std::make_unique<LoadedFont>();
    font->bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // The index chooses a font within a collection file; the offset is negative when there is no
    // such font.
    int offset = stbtt_GetFontOffsetForIndex(font->bytes.data(), source.collectionIndex);
    FULCRUM_FAIL_IF(offset < 0 || !stbtt_InitFont(&font->info, font->bytes.data(), offset),
                    "font baker: " + source.path + " is not a readable TrueType font", nullptr);
    // Scales by the em: a font of 2048 units per em at a base size of 64 gets 64 / 2048 = 0.03125
    // pixels per unit.
    font->scale = stbtt_ScaleForMappingEmToPixels(&font->info, baseSize);
    font->embolden = source.embolden;
    return font;
}

BakedGlyph Rasterise(const LoadedFont& font, int glyph, int spread) {
    BakedGlyph baked;
    // The outline sits where the distance reads 128; an emboldened font moves that point outwards.
    const float perPixel = 127.0f / static_cast<float>(spread);
    // With a spread of 8, a pixel is worth 127 / 8 = 15.875. Emboldening by 1 puts 143 on the true
    // outline, so 128 is reached about one pixel further out. The clamp keeps the value within a
    // byte.
    const auto onEdge = static_cast<unsigned char>(std::clamp(128.0f + font.embolden * perPixel, 0.0f, 250.0f));
    // The spread is also the padding, leaving room around the shape for the distances to fall off.
    // The offsets returned already include it.
    unsigned char* sdf = stbtt_GetGlyphSDF(&font.info, font.scale, glyph, spread, onEdge, perPixel,
                                           &baked.width, &baked.height, &baked.xOffset, &baked.yOffset);
    if (sdf) {
        baked.pixels.assign(sdf, sdf + baked.width * baked.height);
        // The buffer belongs to stb_truetype's allocator, so it is copied and then released
        // through its own function.
        stbtt_FreeSDF(sdf, nullptr);
    } else {
        // The empty image takes no space in the atlas, but the glyph is still listed because its
        // advance matters.
        baked.width = baked.height = 0;  // blank glyph (space)
    }
    return baked;
}

// Packs all glyph images into width x (smallest multiple of 64 rows) with a one-pixel gap.
// The height need not be a power of two: the texture is clamped and has no mipmaps, which
// WebGL 1 allows at any size.
int Pack(std::vector<BakedGlyph*>& glyphs, int width, int maxHeight) {
    // Every height starts over with fresh nodes and rectangles, as a failed attempt leaves both
    // used up. Heights go up by 64, so a maximum of 100 allows only the try at 64. The result 0
    // means that nothing fitted.
    for (int height = 64; height <= maxHeight; height += 64) {
        // One node per pixel of width lets the packer place at exact positions instead of rounding
        // widths up.
        std::vector<stbrp_node> nodes(static_cast<std::size_t>(width));
        stbrp_context context;
        stbrp_init_target(&context, width, height, nodes.data(), width);
        std::vector<stbrp_rect> rects(glyphs.size());
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            rects[i].id = static_cast<int>(i);
            // A 20 by 30 image reserves 21 by 31, the extra column and row being the gap. Blank
            // glyphs stay at zero.
            rects[i].w = glyphs[i]->width > 0 ? glyphs[i]->width + 1 : 0;
            rects[i].h = glyphs[i]->height > 0 ? glyphs[i]->height + 1 : 0;
        }
        if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) continue;
        // The id leads each rectangle back to its image, whatever order the packer leaves them in.
        for (const stbrp_rect& r : rects) {
            glyphs[static_cast<std::size_t>(r.id)]->atlasX = r.x;
            glyphs[static_cast<std::size_t>(r.id)]->atlasY = r.y;
        }
        return height;
    }
    return 0;
}

}  // namespace

std::optional<FontAtlas> FontBaker::Bake(const std::vector<FaceRecipe>& faces, std::vector<char32_t> characters,
                                         const Settings& settings) {
    // FontAtlas::FindOrFallback draws these two for missing characters, so they are always
    // requested. Removing duplicates afterwards gives each face at most one entry per code point.
    characters.push_back(U'?');
    characters.push_back(0xFFFD);
    std::sort(characters.begin(), characters.end());
    characters.erase(std::unique(characters.begin(), characters.end()), characters.end());

    // Fonts are shared between faces by path, so a common fallback is read and rasterised once.
    std::map<std::tuple<std::string, int, float>, std::unique_ptr<LoadedFont>> fonts;
    // Keyed by font and glyph index, not by character, so two characters that share a glyph share
    // its pixels.
    std::map<std::pair<const LoadedFont*, int>, BakedGlyph> baked;
    struct Entry {
        char32_t codepoint;
        const LoadedFont* font;
        int glyph;
    };
    std::vector<std::vector<Entry>> entries(faces.size());
    std::vector<const LoadedFont*> primary(faces.size(), nullptr);

    for (std::size_t f = 0; f < faces.size(); ++f) {
        std::vector<const LoadedFont*> sources;
        for (const Source& source : faces[f].sources) {
            // Emboldening is part of the key because it changes the pixels: the same file at 0 and
            // at 1 counts as two fonts.
            auto& slot = fonts[{source.path, source.collectionIndex, source.embolden}];
            if (!slot) slot = LoadFont(source, settings.baseSize);
            if (!slot) return std::nullopt;
            sources.push_back(slot.get());
        }
        FULCRUM_FAIL_IF(sources.empty(),
                        "font baker: face '" + faces[f].name + "' has no font files", std::nullopt);
        primary[f] = sources.front();
        for (char32_t c : characters) {
            bool found = false;
            // Sources are tried in the order given and the first with the glyph wins. Index 0 is
            // TrueType's missing glyph, so it counts as not found.
            for (const LoadedFont* font : sources) {
                int glyph = stbtt_FindGlyphIndex(&font->info, static_cast<int>(c));
                if (glyph == 0) continue;
                entries[f].push_back({c, font, glyph});
                auto key = std::pair{font, glyph};
                if (!baked.count(key)) baked[key] = Rasterise(*font, glyph, settings.spread);
                found = true;
                break;
            }
            if (!found) Log::Warning("font baker: face '" + faces[f].name + "' has no glyph for " + Hex(c));
        }
    }

    std::vector<BakedGlyph*> images;
    // These point at the map's own values, so the positions Pack writes are what baked.at returns
    // below. Nothing may be erased from the map in between.
    for (auto& [key, glyph] : baked) images.push_back(&glyph);
    int height = Pack(images, settings.width, settings.maxHeight);
    FULCRUM_FAIL_IF(height == 0,
                    "font baker: " + std::to_string(images.size()) + " glyphs do not fit a " +
                        std::to_string(settings.width) + "-pixel-wide atlas",
                    std::nullopt);
    // Zero reads as far outside any outline, which keeps gaps and unused space invisible.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(settings.width) * static_cast<std::size_t>(height), 0);
    for (const BakedGlyph* g : images)
        for (int row = 0; row < g->height; ++row)
            std::copy_n(g->pixels.begin() + row * g->width, g->width,
                        pixels.begin() + (g->atlasY + row) * settings.width + g->atlasX);

    FontAtlas atlas(settings.width, height, settings.baseSize, static_cast<float>(settings.spread), std::move(pixels));
    for (std::size_t f = 0; f < faces.size(); ++f) {
        // Line measures come from the first source alone, so fallback fonts do not change the line
        // spacing.
        const LoadedFont& main = *primary[f];
        FontFace face;
        face.name = faces[f].name;
        int ascent, descent, lineGap;
        stbtt_GetFontVMetrics(&main.info, &ascent, &descent, &lineGap);
        face.ascent = static_cast<float>(ascent) * main.scale;
        face.descent = static_cast<float>(descent) * main.scale;
        face.lineGap = static_cast<float>(lineGap) * main.scale;
        for (const Entry& e : entries[f]) {
            const BakedGlyph& g = baked.at({e.font, e.glyph});
            int advance, bearing;
            // The advance is scaled by the glyph's own font, since units per em can differ between
            // fonts. The bearing goes unused because xOffset already places the image.
            stbtt_GetGlyphHMetrics(&e.font->info, e.glyph, &advance, &bearing);
            face.glyphs.push_back({static_cast<std::uint32_t>(e.codepoint), static_cast<std::uint16_t>(g.atlasX),
                                   static_cast<std::uint16_t>(g.atlasY), static_cast<std::uint16_t>(g.width),
                                   static_cast<std::uint16_t>(g.height), static_cast<float>(g.xOffset),
                                   static_cast<float>(g.yOffset), static_cast<float>(advance) * e.font->scale});
        }
        // Kerning between glyphs of the primary font only; fallback scripts (CJK) do not kern.
        for (const Entry& a : entries[f]) {
            // Glyph indices have meaning only within their own font, so a pair must come from the
            // same one. Every ordered pair is tried: 200 characters mean 40000 queries.
            if (a.font != &main) continue;
            for (const Entry& b : entries[f]) {
                if (b.font != &main) continue;
                float amount = static_cast<float>(stbtt_GetGlyphKernAdvance(&main.info, a.glyph, b.glyph)) * main.scale;
                // Adjustments under a quarter of a pixel at the base size are dropped, which keeps
                // the table short.
                if (std::fabs(amount) >= 0.25f)
                    face.kerning.push_back({static_cast<std::uint32_t>(a.codepoint),
                                            static_cast<std::uint32_t>(b.codepoint), amount});
            }
        }
        atlas.AddFace(std::move(face));
    }
    return atlas;
}

}  // namespace Platform::Render
