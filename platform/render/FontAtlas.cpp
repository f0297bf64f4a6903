/*
 * Holds baked glyphs and their bitmap, answers lookups by code point, and moves the whole atlas to
 * and from a binary file. Saving runs the tables through Writer and the bitmap through
 * FilterPixels; loading reads the same fields in the same order through Reader, checks them, and
 * undoes the filter. Lookups are binary searches, so faces go in through AddFace, which sorts
 * their tables. Merge stacks a second atlas below this one and re-sorts each face it extends while
 * keeping its index.
 */
#include "platform/render/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/Fail.h"
#include "platform/Log.h"

namespace Platform::Render {

namespace {

constexpr char Magic[4] = {'F', 'N', 'T', 'A'};
// Also keeps glyph positions within the 16 bits they are stored in, both on loading and after a
// Merge.
constexpr std::uint32_t MaxSide = 8192;
constexpr std::uint32_t MaxEntries = 1u << 20;
constexpr std::uint32_t MaxNameLength = 256;

class Writer {
public:
    void Bytes(const void* data, std::size_t size) {
        auto p = static_cast<const std::uint8_t*>(data);
        out.insert(out.end(), p, p + size);
    }
    // Little-endian, whatever the host: the build machine bakes, the browser reads.
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void U16(std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    // Copies the bits into an integer so that floats get the byte order of U32 too.
    void F32(float f) {
        std::uint32_t v;
        std::memcpy(&v, &f, 4);
        U32(v);
    }
    std::vector<std::uint8_t> out;
};

// Reads forward through a byte span it does not own. Each read checks the remaining length first
// and returns false without moving when too little is left, so callers can chain reads with || and
// stop at the first that fails.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}
    // The position never passes the end, so this subtraction cannot wrap, whereas adding a huge n
    // to the position could.
    bool Has(std::size_t n) const { return _bytes.size() - _pos >= n; }
    bool Bytes(void* data, std::size_t n) {
        if (!Has(n)) return Fail();
        std::memcpy(data, _bytes.data() + _pos, n);
        _pos += n;
        return true;
    }
    bool U32(std::uint32_t& v) {
        if (!Has(4)) return Fail();
        v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(_bytes[_pos++]) << (8 * i);
        return true;
    }
    bool U16(std::uint16_t& v) {
        if (!Has(2)) return Fail();
        v = static_cast<std::uint16_t>(_bytes[_pos] | (_bytes[_pos + 1] << 8));
        _pos += 2;
        return true;
    }
    bool F32(float& f) {
        std::uint32_t v;
        if (!U32(v)) return false;
        std::memcpy(&f, &v, 4);
        // NaN and infinity count as damage. A NaN would otherwise slip through checks such as
        // baseSize <= 0, which are false for it.
        return std::isfinite(f) || Fail();
    }
    bool failed = false;

private:
    bool Fail() {
        failed = true;
        return false;
    }
    std::span<const std::uint8_t> _bytes;
    std::size_t _pos = 0;
};

// The bitmap is stored as each pixel's difference (modulo 256) from a guess made of the
// neighbours already read: left + above - above-left, kept within 0..255. A distance field
// changes smoothly, so the differences are a few small values over and over, and the file
// compresses to about four fifths of what the plain bitmap would (the browser's download).
int Guess(const std::uint8_t* pixels, std::size_t width, std::size_t x, std::size_t y) {
    const std::size_t i = y * width + x;
    const int left = x > 0 ? pixels[i - 1] : 0;
    const int above = y > 0 ? pixels[i - width] : 0;
    const int aboveLeft = x > 0 && y > 0 ? pixels[i - width - 1] : 0;
    // With left 200, above 210 and above-left 190 the guess is 220; with 250, 240 and 200 the sum
    // is 290 and is cut to 255. Filter and unfilter must use the very same guess, or the error
    // spreads through the rest of the bitmap.
    return std::clamp(left + above - aboveLeft, 0, 255);
}

// Writes to a second buffer because each guess needs the original neighbours. A pixel of 10 with a
// guess of 12 is stored as 254, and unfiltering gives 254 + 12 = 266, which is 10 again modulo
// 256.
std::vector<std::uint8_t> FilterPixels(const std::vector<std::uint8_t>& pixels, std::size_t width) {
    std::vector<std::uint8_t> out(pixels.size());
    for (std::size_t y = 0; y * width < pixels.size(); ++y)
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t i = y * width + x;
            out[i] = static_cast<std::uint8_t>(pixels[i] - Guess(pixels.data(), width, x, y));
        }
    return out;
}

// Works in place, and only in this order: rows downwards and pixels left to right, so that the
// left, above and above-left pixels are already restored when Guess reads them.
void UnfilterPixels(std::vector<std::uint8_t>& pixels, std::size_t width) {
    for (std::size_t y = 0; y * width < pixels.size(); ++y)
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t i = y * width + x;
            pixels[i] = static_cast<std::uint8_t>(pixels[i] + Guess(pixels.data(), width, x, y));
        }
}

std::optional<FontAtlas> Refuse(const std::string& why) {
    Log::Error("font atlas: " + why);
    return std::nullopt;
}

// Mirrors the per-face part of Serialize. On false the face may be half filled, and Deserialize
// then drops the whole atlas.
bool ReadFace(Reader& in, FontFace& face, std::uint32_t width, std::uint32_t height) {
    std::uint32_t nameLength = 0, glyphCount = 0, kernCount = 0;
    if (!in.U32(nameLength) || nameLength > MaxNameLength) return false;
    face.name.resize(nameLength);
    if (!in.Bytes(face.name.data(), nameLength)) return false;
    if (!in.F32(face.ascent) || !in.F32(face.descent) || !in.F32(face.lineGap)) return false;
    if (!in.U32(glyphCount) || !in.U32(kernCount) || glyphCount > MaxEntries || kernCount > MaxEntries) return false;
    // 24 bytes per glyph and 12 per pair: refuse counts the data cannot hold before allocating.
    if (!in.Has(std::size_t{glyphCount} * 24 + std::size_t{kernCount} * 12)) return false;
    face.glyphs.resize(glyphCount);
    for (GlyphInfo& g : face.glyphs) {
        if (!in.U32(g.codepoint) || !in.U16(g.x) || !in.U16(g.y) || !in.U16(g.width) || !in.U16(g.height) ||
            !in.F32(g.xOffset) || !in.F32(g.yOffset) || !in.F32(g.advance))
            return false;
        // Widened to 32 bits so that large 16-bit values cannot wrap and pass: 65535 + 2 stays
        // 65537. A rectangle may touch the bitmap's edge but not cross it.
        if (std::uint32_t{g.x} + g.width > width || std::uint32_t{g.y} + g.height > height) return false;
    }
    face.kerning.resize(kernCount);
    for (KerningPair& k : face.kerning)
        if (!in.U32(k.left) || !in.U32(k.right) || !in.F32(k.amount)) return false;
    return true;
}

}  // namespace

FontAtlas::FontAtlas(int width, int height, float baseSize, float spread, std::vector<std::uint8_t> pixels)
    : _width(width), _height(height), _baseSize(baseSize), _spread(spread), _pixels(std::move(pixels)) {
    // Pads with zeros or cuts, so the bitmap has exactly width times height bytes. The pixel
    // filter, the file format and Merge count on that.
    _pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
}

// Sorting here is what lets Find and Kerning search by halves. The face goes to the end, so the
// indices of earlier faces stay as they were.
void FontAtlas::AddFace(FontFace face) {
    std::sort(face.glyphs.begin(), face.glyphs.end(),
              [](const GlyphInfo& a, const GlyphInfo& b) { return a.codepoint < b.codepoint; });
    std::sort(face.kerning.begin(), face.kerning.end(), [](const KerningPair& a, const KerningPair& b) {
        return a.left != b.left ? a.left < b.left : a.right < b.right;
    });
    _faces.push_back(std::move(face));
}

int FontAtlas::FaceIndex(std::string_view name) const {
    for (std::size_t i = 0; i < _faces.size(); ++i)
        if (_faces[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer leads into the face's own table, so do not keep it across a Merge, which rebuilds
// that table. An index out of range gives null, as a missing glyph does.
const GlyphInfo* FontAtlas::Find(int face, char32_t codepoint) const {
    if (face < 0 || face >= FaceCount()) return nullptr;
    const auto& glyphs = _faces[static_cast<std::size_t>(face)].glyphs;
    auto it = std::lower_bound(glyphs.begin(), glyphs.end(), codepoint,
                               [](const GlyphInfo& g, char32_t c) { return g.codepoint < c; });
    return it != glyphs.end() && it->codepoint == codepoint ? &*it : nullptr;
}

const GlyphInfo* FontAtlas::FindOrFallback(int face, char32_t codepoint) const {
    if (const GlyphInfo* g = Find(face, codepoint)) return g;
    if (_reportedMissing.insert(codepoint).second) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(codepoint));
        Log::Warning(std::string("font atlas: no glyph for ") + hex + "; drawing a stand-in");
    }
    if (const GlyphInfo* g = Find(face, 0xFFFD)) return g;
    return Find(face, U'?');
}

float FontAtlas::Kerning(int face, char32_t left, char32_t right) const {
    if (face < 0 || face >= FaceCount()) return 0;
    const auto& pairs = _faces[static_cast<std::size_t>(face)].kerning;
    auto it = std::lower_bound(pairs.begin(), pairs.end(), std::pair{left, right},
                               [](const KerningPair& k, std::pair<char32_t, char32_t> key) {
                                   return k.left != key.first ? k.left < key.first : k.right < key.second;
                               });
    // A pair that is not listed has no adjustment, hence 0 rather than an error.
    return it != pairs.end() && it->left == left && it->right == right ? it->amount : 0.0f;
}

// The bitmap comes last and has no length field, since the reader works it out from width and
// height. Any change of layout has to be matched in Deserialize and ReadFace, along with
// FileVersion.
std::vector<std::uint8_t> FontAtlas::Serialize() const {
    Writer w;
    w.Bytes(Magic, 4);
    w.U32(FileVersion);
    w.U32(static_cast<std::uint32_t>(_width));
    w.U32(static_cast<std::uint32_t>(_height));
    w.F32(_baseSize);
    w.F32(_spread);
    w.U32(static_cast<std::uint32_t>(_faces.size()));
    for (const FontFace& face : _faces) {
        w.U32(static_cast<std::uint32_t>(face.name.size()));
        w.Bytes(face.name.data(), face.name.size());
        w.F32(face.ascent);
        w.F32(face.descent);
        w.F32(face.lineGap);
        w.U32(static_cast<std::uint32_t>(face.glyphs.size()));
        w.U32(static_cast<std::uint32_t>(face.kerning.size()));
        // A glyph takes 4 + 4 * 2 + 3 * 4 = 24 bytes and a pair 3 * 4 = 12. ReadFace checks the
        // counts against these sizes, so a new field must change them there too.
        for (const GlyphInfo& g : face.glyphs) {
            w.U32(g.codepoint);
            w.U16(g.x);
            w.U16(g.y);
            w.U16(g.width);
            w.U16(g.height);
            w.F32(g.xOffset);
            w.F32(g.yOffset);
            w.F32(g.advance);
        }
        for (const KerningPair& k : face.kerning) {
            w.U32(k.left);
            w.U32(k.right);
            w.F32(k.amount);
        }
    }
    const std::vector<std::uint8_t> filtered = FilterPixels(_pixels, static_cast<std::size_t>(_width));
    w.Bytes(filtered.data(), filtered.size());
    // The buffer is a member of w, not a local of its own, so without the move it would be copied.
    return std::move(w.out);
}

std::optional<FontAtlas> FontAtlas::Deserialize(std::span<const std::uint8_t> bytes) {
    Reader in(bytes);
    char magic[4];
    std::uint32_t version = 0, width = 0, height = 0, faceCount = 0;
    float baseSize = 0, spread = 0;
    if (!in.Bytes(magic, 4) || std::memcmp(magic, Magic, 4) != 0) return Refuse("not an atlas file");
    // A file that ends before the version is reported as version 0, because a failed read leaves
    // the variable alone.
    if (!in.U32(version) || version != FileVersion)
        return Refuse("file version " + std::to_string(version) + ", expected " + std::to_string(FileVersion));
    // Checked before the faces, whose rectangles are tested against this size, and before the
    // bitmap is allocated, which the limit holds to 8192 * 8192 bytes.
    if (!in.U32(width) || !in.U32(height) || width == 0 || height == 0 || width > MaxSide || height > MaxSide)
        return Refuse("bad bitmap size");
    if (!in.F32(baseSize) || !in.F32(spread) || baseSize <= 0 || spread <= 0) return Refuse("bad base size or spread");
    if (!in.U32(faceCount) || faceCount == 0 || faceCount > 64) return Refuse("bad face count");
    std::vector<FontFace> faces(faceCount);
    for (FontFace& face : faces)
        if (!ReadFace(in, face, width, height)) return Refuse("damaged face table");
    std::vector<std::uint8_t> pixels(std::size_t{width} * height);
    if (!in.Bytes(pixels.data(), pixels.size())) return Refuse("bitmap is cut short");
    UnfilterPixels(pixels, width);
    FontAtlas atlas(static_cast<int>(width), static_cast<int>(height), baseSize, spread, std::move(pixels));
    // Going through AddFace sorts the tables again, so lookups do not depend on the order in the
    // file.
    for (FontFace& face : faces) atlas.AddFace(std::move(face));
    return atlas;
}

// Plain stdio: the web build carries no iostreams for one file read.
std::optional<FontAtlas> FontAtlas::Load(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return Refuse("cannot open " + path);
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[16384];
    // fread returns 0 both at the end of the file and on an error. Only ferror tells them apart,
    // and it has to be asked before the file is closed.
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) bytes.insert(bytes.end(), chunk, chunk + got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return Refuse("cannot read " + path);
    return Deserialize(bytes);
}

bool FontAtlas::Save(const std::string& path) const {
    std::vector<std::uint8_t> bytes = Serialize();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool ok = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Buffered bytes may reach the disk only on closing, so a failure here counts as a failed
    // save. The file is closed even after a short write.
    if (file && std::fclose(file) != 0) ok = false;
    if (!ok) Log::Error("font atlas: cannot write " + path);
    return ok;
}

bool FontAtlas::Merge(const FontAtlas& supplement) {
    // Equal widths let the rows be appended as they are; equal size and spread keep the measures
    // and distance values of both atlases on one scale.
    FULCRUM_FAIL_IF(supplement._width != _width || supplement._baseSize != _baseSize || supplement._spread != _spread,
                    "font atlas: a supplement of another width, size or spread cannot be merged", false);
    FULCRUM_FAIL_IF(static_cast<std::uint32_t>(_height) + static_cast<std::uint32_t>(supplement._height) > MaxSide,
                    "font atlas: the merged bitmap would be too tall", false);
    // The supplement's bitmap goes below this one; its glyphs move down with it.
    const int shift = _height;
    _pixels.insert(_pixels.end(), supplement._pixels.begin(), supplement._pixels.end());
    _height += supplement._height;
    for (const FontFace& extra : supplement._faces) {
        int index = FaceIndex(extra.name);
        // A face that is unknown here adds no glyphs, though its pixels already lie in the joined
        // bitmap.
        if (index < 0) continue;
        FontFace& face = _faces[static_cast<std::size_t>(index)];
        for (GlyphInfo glyph : extra.glyphs) {
            if (Find(index, glyph.codepoint)) continue;
            // A glyph at row 10 of the supplement, put below a 256-row bitmap, ends up at row 266.
            // The height check above keeps the sum within 16 bits.
            glyph.y = static_cast<std::uint16_t>(glyph.y + shift);
            face.glyphs.push_back(glyph);
            // Forgetting the report lets a later warning through if another face still lacks this
            // character.
            _reportedMissing.erase(glyph.codepoint);
        }
        for (const KerningPair& pair : extra.kerning)
            if (Kerning(index, pair.left, pair.right) == 0.0f) face.kerning.push_back(pair);
        // Taken out so that AddFace can sort it again. With faces A, B, C and index 1, erasing
        // leaves A, C, adding gives A, C, B, and the rotation restores A, B, C. The reference
        // `face` must not be used after the erase.
        FontFace sorted = std::move(face);
        _faces.erase(_faces.begin() + index);
        AddFace(std::move(sorted));
        // AddFace appends: put the face back where callers know it.
        std::rotate(_faces.begin() + index, _faces.end() - 1, _faces.end());
    }
    return true;
}

}  // namespace Platform::Render
