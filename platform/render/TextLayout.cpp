#include "platform/render/TextLayout.h"

#include <algorithm>

#include "platform/render/Utf8.h"

namespace Platform::Render {

namespace {

// The width is in base-size units and excludes trailing spaces; multiply it by Metrics::scale for
// pixels.
struct Line {
    std::size_t begin = 0, end = 0;  // code point range, trailing break space excluded
    float width = 0;
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Chinese punctuation that must not begin a line.
bool IsClosingPunctuation(char32_t c) {
    return std::u32string_view(U"，。！？：；、）》」』”’…%").find(c) != std::u32string_view::npos ||
           std::u32string_view(U"!?,.:;)").find(c) != std::u32string_view::npos;
}

class Shaper {
public:
    Shaper(const FontAtlas& atlas, const TextStyle& style)
        : _atlas(atlas), _face(std::clamp(style.face, 0, std::max(atlas.FaceCount() - 1, 0))), _tracking(style.tracking) {}

    int Face() const { return _face; }
    float Advance(char32_t prev, char32_t c) const {
        const GlyphInfo* g = _atlas.FindOrFallback(_face, c);
        float kern = prev ? _atlas.Kerning(_face, prev, c) : 0.0f;
        return (g ? g->advance + _tracking : 0.0f) + kern;
    }
    float Tracking() const { return _tracking; }
    float RunWidth(const std::vector<char32_t>& text, std::size_t begin, std::size_t end) const {
        while (end > begin && IsSpace(text[end - 1])) --end;
        float width = 0;
        for (std::size_t i = begin; i < end; ++i) width += Advance(i > begin ? text[i - 1] : 0, text[i]);
        return width;
    }

    // Lines in base-size units; maxWidth likewise.
    void BreakLines(const std::vector<char32_t>& text, bool wrap, float maxWidth, std::vector<Line>& lines) const {
        lines.clear();
        auto push = [&](std::size_t begin, std::size_t end) { lines.push_back({begin, end, RunWidth(text, begin, end)}); };
        std::size_t start = 0, breakEnd = 0, breakNext = 0;
        bool canBreak = false;
        float x = 0;
        for (std::size_t i = 0; i < text.size();) {
            char32_t c = text[i];
            if (c == U'\n') {
                push(start, i);
                start = ++i;
                x = 0;
                canBreak = false;
                continue;
            }
            float advance = Advance(i > start ? text[i - 1] : 0, c);
            bool breakBefore = i > start && IsCjk(c) && !IsClosingPunctuation(c);
            if (wrap && i > start && !IsSpace(c) && x + advance > maxWidth) {
                // The latest chance wins: right here, else the last space or Chinese character,
                // else (one overlong word) right here anyway.
                if (breakBefore || !canBreak) breakEnd = breakNext = i;
                push(start, breakEnd);
                start = i = breakNext;
                x = 0;
                canBreak = false;
                continue;
            }
            if (IsSpace(c)) {
                breakEnd = i;
                breakNext = i + 1;
                canBreak = true;
            } else if (breakBefore) {
                breakEnd = breakNext = i;
                canBreak = true;
            }
            x += advance;
            ++i;
        }
        push(start, text.size());
        if (wrap) {
            KeepCjkTogether(text, lines);
            KeepLastWordCompany(text, lines, maxWidth);
        }
    }

    // A wrapped text never leaves one word alone on its last line when the line before can give
    // it its own last word and the two still fit.
    void KeepLastWordCompany(const std::vector<char32_t>& text, std::vector<Line>& lines, float maxWidth) const {
        if (lines.size() < 2) return;
        Line& last = lines.back();
        Line& before = lines[lines.size() - 2];
        if (before.end == last.begin || last.begin >= last.end) return;  // no space between: not a word break
        for (std::size_t i = last.begin; i < last.end; ++i)
            if (IsSpace(text[i]) || IsCjk(text[i])) return;  // more than one word already
        std::size_t space = before.end;
        while (space > before.begin && !IsSpace(text[space - 1])) --space;
        if (space <= before.begin) return;  // the line before is one word itself
        std::size_t keep = space - 1;  // the line before ends before its last space
        while (keep > before.begin && IsSpace(text[keep - 1])) --keep;
        if (keep <= before.begin) return;
        const float width = RunWidth(text, space, last.end);
        if (width > maxWidth) return;
        before.end = keep;
        before.width = RunWidth(text, before.begin, before.end);
        last.begin = space;
        last.width = width;
    }

    // A wrapped Chinese text never ends on a line of one or two characters: the line before
    // gives the last one enough of its own characters to make three (punctuation rides along).
    void KeepCjkTogether(const std::vector<char32_t>& text, std::vector<Line>& lines) const {
        if (lines.size() < 2) return;
        Line& last = lines.back();
        Line& before = lines[lines.size() - 2];
        if (before.end != last.begin) return;  // a space or a line break stands between them
        auto isLetter = [&](std::size_t i) { return IsCjk(text[i]) && !IsClosingPunctuation(text[i]); };
        std::size_t letters = 0;
        for (std::size_t i = last.begin; i < last.end; ++i) {
            if (!IsCjk(text[i])) return;  // not a Chinese line
            letters += isLetter(i) ? 1 : 0;
        }
        if (letters == 0 || letters >= 3) return;
        std::size_t begin = last.begin;
        // Takes characters from the line before but leaves it at least three code points. Lines of
        // 6 and 1 letters become 4 and 3; with 4 and 1 the loop stops at two letters.
        while (letters < 3 && begin > before.begin + 3) {
            --begin;
            if (!IsCjk(text[begin])) return;  // the line before ends in another script
            letters += isLetter(begin) ? 1 : 0;
        }
        // A line never begins with closing punctuation.
        while (begin > before.begin + 1 && IsClosingPunctuation(text[begin])) --begin;
        // Nothing has been changed up to here, so giving up keeps both lines as they were.
        if (letters < 3) return;
        before.end = begin;
        last.begin = begin;
        // Both ranges changed, and alignment relies on the stored widths.
        before.width = RunWidth(text, before.begin, before.end);
        last.width = RunWidth(text, last.begin, last.end);
    }

private:
    const FontAtlas& _atlas;
    int _face;
    float _tracking;
};

// Everything here is in pixels except the widths inside lines, which stay in base-size units.
struct Metrics {
    std::vector<Line> lines;
    float scale = 1, width = 0, height = 0, lineHeight = 0, ascent = 0;
};

// Into `m`, whose line list keeps its storage.
void Measure(const FontAtlas& atlas, const Shaper& shaper, const std::vector<char32_t>& text, const TextStyle& style,
             float fontSize, float maxWidth, Metrics& m) {
    m.lines.clear();
    m.scale = 1;
    m.width = m.height = m.lineHeight = m.ascent = 0;
    if (atlas.FaceCount() == 0) return;
    const FontFace& face = atlas.Face(shaper.Face());
    m.scale = fontSize / atlas.BaseSize();
    const float wrapScale = std::max(fontSize, style.wrapFontSize) / atlas.BaseSize();
    shaper.BreakLines(text, style.wrap, maxWidth / wrapScale, m.lines);
    for (const Line& line : m.lines) m.width = std::max(m.width, line.width * m.scale);
    m.lineHeight = face.LineHeight() * m.scale * style.lineSpacing;
    m.ascent = face.ascent * m.scale;
    float oneLine = (face.ascent - face.descent) * m.scale;
    m.height = oneLine + m.lineHeight * static_cast<float>(m.lines.size() - 1);
}

// The layout's working lists, kept between calls (layout runs on the drawing thread only).
struct Scratch {
    std::vector<char32_t> codepoints;
    Metrics metrics, best, trial;
};

Scratch& Work() {
    thread_local Scratch scratch;
    return scratch;
}

bool Fits(const Metrics& m, const Rect& rect) {
    constexpr float Slack = 0.5f;  // rounding in the caller's layout must not shrink the text
    return m.width <= rect.width + Slack && m.height <= rect.height + Slack;
}

}  // namespace

Vec2 TextLayout::Measure(const FontAtlas& atlas, std::string_view text, const TextStyle& style, float maxWidth) {
    Shaper shaper(atlas, style);
    Scratch& work = Work();
    Utf8::DecodeInto(text, work.codepoints);
    Render::Measure(atlas, shaper, work.codepoints, style, style.fontSize, maxWidth, work.metrics);
    return {work.metrics.width, work.metrics.height};
}

TextBlock TextLayout::Layout(const FontAtlas& atlas, std::string_view text, const Rect& rect,
                             const TextStyle& style) {
    TextBlock block;
    Layout(atlas, text, rect, style, block);
    return block;
}

void TextLayout::Layout(const FontAtlas& atlas, std::string_view text, const Rect& rect, const TextStyle& style,
                        TextBlock& block) {
    block.glyphs.clear();
    block.fontSize = 0;
    block.size = {};
    block.lineCount = 0;
    block.fits = true;
    if (atlas.FaceCount() == 0 || style.fontSize <= 0) return;
    Shaper shaper(atlas, style);
    Scratch& work = Work();
    std::vector<char32_t>& codepoints = work.codepoints;
    Utf8::DecodeInto(text, codepoints);
    float maxWidth = style.wrap ? rect.width : Unbounded;
    float fontSize = style.fontSize;
    Render::Measure(atlas, shaper, codepoints, style, fontSize, maxWidth, work.metrics);
    if (style.shrinkToFit && !Fits(work.metrics, rect)) {
        // The largest size that fits, to a tenth of a pixel; wrapping makes the fit step-wise,
        // so search rather than scale by the overflow ratio.
        float low = std::min(style.minFontSize, fontSize), high = fontSize;
        Render::Measure(atlas, shaper, codepoints, style, low, maxWidth, work.best);
        float bestSize = low;
        while (high - low > 0.1f) {
            float mid = 0.5f * (low + high);
            Render::Measure(atlas, shaper, codepoints, style, mid, maxWidth, work.trial);
            if (Fits(work.trial, rect)) {
                low = bestSize = mid;
                std::swap(work.best, work.trial);
            } else {
                high = mid;
            }
        }
        fontSize = bestSize;
        std::swap(work.metrics, work.best);
    }
    const Metrics& m = work.metrics;
    block.fontSize = fontSize;
    block.size = {m.width, m.height};
    block.lineCount = static_cast<int>(m.lines.size());
    block.fits = Fits(m, rect);

    float top = rect.y;
    if (style.verticalAlign == TextVerticalAlign::Middle) top += (rect.height - m.height) * 0.5f;
    if (style.verticalAlign == TextVerticalAlign::Bottom) top += rect.height - m.height;
    float invW = 1.0f / static_cast<float>(atlas.Width()), invH = 1.0f / static_cast<float>(atlas.Height());
    for (std::size_t l = 0; l < m.lines.size(); ++l) {
        const Line& line = m.lines[l];
        float lineWidth = line.width * m.scale;
        float x = rect.x;
        if (style.align == TextAlign::Center) x += (rect.width - lineWidth) * 0.5f;
        if (style.align == TextAlign::Right) x += rect.width - lineWidth;
        float baseline = top + m.ascent + m.lineHeight * static_cast<float>(l);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            char32_t c = codepoints[i];
            const GlyphInfo* g = atlas.FindOrFallback(shaper.Face(), c);
            if (i > line.begin) x += atlas.Kerning(shaper.Face(), codepoints[i - 1], c) * m.scale;
            if (!g) continue;
            if (g->width > 0 && g->height > 0) {
                PlacedGlyph placed;
                placed.rect = {x + g->xOffset * m.scale, baseline + g->yOffset * m.scale,
                               static_cast<float>(g->width) * m.scale, static_cast<float>(g->height) * m.scale};
                placed.u0 = static_cast<float>(g->x) * invW;
                placed.v0 = static_cast<float>(g->y) * invH;
                placed.u1 = static_cast<float>(g->x + g->width) * invW;
                placed.v1 = static_cast<float>(g->y + g->height) * invH;
                block.glyphs.push_back(placed);
            }
            x += (g->advance + shaper.Tracking()) * m.scale;
        }
    }
}

}  // namespace Platform::Render
