#include "platform/render/DrawGroups.h"

#include <algorithm>

namespace Platform::Render {

namespace {

// Groups further back than this are not joined any more, which keeps a frame linear in its
// draws however they interleave.
constexpr std::size_t OpenGroups = 32;
constexpr DrawGroups::Bounds Nothing{1e30f, 1e30f, -1e30f, -1e30f};

}  // namespace

bool DrawGroups::Overlap(const Bounds& a, const Bounds& b) {
    return !(a.x1 < b.x0 || b.x1 < a.x0 || a.y1 < b.y0 || b.y1 < a.y0);
}

void DrawGroups::Grow(Bounds& a, const Bounds& b) {
    a = {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

void DrawGroups::Clear() {
    for (std::size_t g = 0; g < _count; ++g) _groups[g].items.clear();
    _count = 0;
    _firstOpen = 0;
}

void DrawGroups::Add(std::uint32_t item, std::uint64_t kind, Bounds bounds) {
    std::size_t target = _count;
    for (std::size_t g = _count; g-- > _firstOpen;) {
        if (_groups[g].kind != kind) continue;
        if (!Overlap(_groups[g].after, bounds)) target = g;
        break;  // only the latest group of its kind is a candidate
    }
    if (target == _count) {
        if (_groups.size() == _count) _groups.emplace_back();
        _groups[_count].kind = kind;
        _groups[_count].after = Nothing;
        ++_count;
        if (_count - _firstOpen > OpenGroups) ++_firstOpen;
    }
    _groups[target].items.push_back(item);
    // Every open group before the target now has this draw after it.
    for (std::size_t g = _firstOpen; g < target; ++g) Grow(_groups[g].after, bounds);
}

}  // namespace Platform::Render
