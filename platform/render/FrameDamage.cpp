#include "platform/render/FrameDamage.h"

#include <algorithm>
#include <cmath>

namespace Platform::Render {

namespace {

// Antialiased edges and rounding reach a little past a thing's own box.
constexpr int Margin = 2;
// Past this share of the screen a part costs about what the whole does.
constexpr double MostOfTheScreen = 0.6;

// Boxes closer than this are one part: a part more costs a pass over every draw.
constexpr int Near = 24;

using Box = FrameDamage::Box;

Box Union(const Box& a, const Box& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool Close(const Box& a, const Box& b) {
    return a.x0 <= b.x1 + Near && b.x0 <= a.x1 + Near && a.y0 <= b.y1 + Near && b.y0 <= a.y1 + Near;
}

// Adds a box to the parts: joined with every part it comes close to; with too many parts, the
// two whose union grows least become one.
void Include(FrameDamage::Parts& parts, Box box) {
    for (int i = 0; i < parts.count;) {
        if (Close(parts.boxes[static_cast<std::size_t>(i)], box)) {
            box = Union(box, parts.boxes[static_cast<std::size_t>(i)]);
            parts.boxes[static_cast<std::size_t>(i)] = parts.boxes[static_cast<std::size_t>(--parts.count)];
            i = 0;  // the grown box may now reach parts already passed
        } else {
            ++i;
        }
    }
    if (parts.count < FrameDamage::MaxParts) {
        parts.boxes[static_cast<std::size_t>(parts.count++)] = box;
        return;
    }
    int best = 0;
    long long growth = Union(parts.boxes[0], box).Area() - parts.boxes[0].Area();
    for (int i = 1; i < parts.count; ++i) {
        const long long g = Union(parts.boxes[static_cast<std::size_t>(i)], box).Area() -
                            parts.boxes[static_cast<std::size_t>(i)].Area();
        if (g < growth) best = i, growth = g;
    }
    box = Union(box, parts.boxes[static_cast<std::size_t>(best)]);
    parts.boxes[static_cast<std::size_t>(best)] = parts.boxes[static_cast<std::size_t>(--parts.count)];
    Include(parts, box);
}

}  // namespace

FrameDamage::Box FrameDamage::Box::Around(float x0, float y0, float x1, float y1, int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    auto clamp = [](float v, float size) { return std::clamp(v, -1.0f, size + 1); };
    return {static_cast<int>(std::floor(clamp(x0, w))), static_cast<int>(std::floor(clamp(y0, h))),
            static_cast<int>(std::ceil(clamp(x1, w))), static_cast<int>(std::ceil(clamp(y1, h)))};
}

long long FrameDamage::Parts::Area() const {
    long long area = 0;
    for (int i = 0; i < count; ++i) area += boxes[static_cast<std::size_t>(i)].Area();
    return area;
}

void FrameDamage::Begin(std::uint64_t everywhere) {
    _everywhereNow = everywhere;
    for (auto& list : _now) list.clear();
}

void FrameDamage::Add(int list, std::uint64_t look, std::span<const float> measures, Box box) {
    Element e{look, box, static_cast<std::uint8_t>(std::min(measures.size(), MaxMeasures)), {}};
    std::copy_n(measures.begin(), e.count, e.measures.begin());
    _now[static_cast<std::size_t>(list)].push_back(e);
}

bool FrameDamage::Changed(const Element& now, const Element& last) {
    if (now.look != last.look || now.count != last.count) return true;
    for (std::size_t i = 0; i < now.count; ++i)
        if (!(std::abs(now.measures[i] - last.measures[i]) < 1)) return true;
    return false;
}

std::optional<FrameDamage::Parts> FrameDamage::Damage(int width, int height) {
    _whole = true;
    if (!_haveLast || _everywhereNow != _everywhereLast) return std::nullopt;
    Parts parts;
    auto include = [&](const Box& b) {
        const Box cut{std::max(b.x0 - Margin, 0), std::max(b.y0 - Margin, 0), std::min(b.x1 + Margin, width),
                      std::min(b.y1 + Margin, height)};
        if (!b.Empty() && !cut.Empty()) Include(parts, cut);
    };
    for (std::size_t l = 0; l < _now.size(); ++l) {
        const auto& now = _now[l];
        const auto& last = _last[l];
        if (now.size() != last.size()) return std::nullopt;
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (!Changed(now[i], last[i])) continue;
            include(now[i].box);
            include(last[i].box);
        }
    }
    if (static_cast<double>(parts.Area()) > MostOfTheScreen * width * height) return std::nullopt;
    _whole = false;
    return parts;
}

void FrameDamage::Commit() {
    // Drawn in parts, what showed no change stays as it was drawn before: the next frame's
    // changes are measured from there.
    if (!_whole)
        for (std::size_t l = 0; l < _now.size(); ++l)
            for (std::size_t i = 0; i < _now[l].size(); ++i)
                if (!Changed(_now[l][i], _last[l][i])) _now[l][i] = _last[l][i];
    std::swap(_now, _last);  // both keep their storage
    _everywhereLast = _everywhereNow;
    _haveLast = true;
}

}  // namespace Platform::Render
