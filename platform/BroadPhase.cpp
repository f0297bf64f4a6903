#include "platform/BroadPhase.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// A sphere covering more cells than this is cheaper to pair with everything.
constexpr int MaxCellsPerSphere = 64;
constexpr int CoordinateLimit = 1 << 20;  // cells per axis either side of the origin: 21 bits each

std::uint64_t CellKey(int x, int y, int z) {
    auto bits = [](int v) { return static_cast<std::uint64_t>(v + CoordinateLimit) & 0x1fffff; };
    return bits(x) << 42 | bits(y) << 21 | bits(z);
}

}  // namespace

// Four times the median radius: a typical sphere then lies in one cell along an axis more
// often than in two, and a cell holds few.
float BroadPhase::ChooseCellSize(const std::vector<float>& radii) {
    _scratch.clear();
    for (float r : radii)
        if (std::isfinite(r) && r > 0) _scratch.push_back(r);
    if (_scratch.empty()) return 1;
    auto middle = _scratch.begin() + static_cast<std::ptrdiff_t>(_scratch.size() / 2);
    std::nth_element(_scratch.begin(), middle, _scratch.end());
    return std::max(4 * *middle, 1e-3f);
}

bool BroadPhase::Place(Vec3 centre, float radius, CellRange& out) const {
    const float c[3] = {centre.x, centre.y, centre.z};
    long long cells = 1;
    for (int k = 0; k < 3; ++k) {
        const float lo = std::floor((c[k] - radius) / _cell), hi = std::floor((c[k] + radius) / _cell);
        if (!std::isfinite(lo) || !std::isfinite(hi) || lo < -CoordinateLimit + 1 || hi > CoordinateLimit - 2)
            return false;
        out.lo[k] = static_cast<int>(lo);
        out.hi[k] = static_cast<int>(hi);
        cells *= out.hi[k] - out.lo[k] + 1;
    }
    return cells <= MaxCellsPerSphere;
}

bool BroadPhase::Near(const std::vector<Vec3>& centres, const std::vector<float>& radii, std::uint32_t a,
                      std::uint32_t b) const {
    if (_keen && !(*_keen)[a] && !(*_keen)[b]) return false;
    Vec3 d = centres[a] - centres[b];
    float reach = radii[a] + radii[b];
    // Written so that a sphere at a point that is not finite still reaches the exact test,
    // which gives the final answer for it.
    return !(Vec3::Dot(d, d) > reach * reach);
}

const std::vector<BroadPhase::Pair>& BroadPhase::Find(const std::vector<Vec3>& centres,
                                                      const std::vector<float>& radii,
                                                      const std::vector<std::uint8_t>* keen) {
    std::size_t n = std::min(centres.size(), radii.size());
    _keen = keen && keen->size() >= n ? keen : nullptr;
    _pairs.clear();
    _entries.clear();
    _large.clear();
    _ranges.resize(n);
    _isLarge.assign(n, 0);
    _cell = ChooseCellSize(radii);
    for (std::uint32_t i = 0; i < n; ++i) {
        CellRange& r = _ranges[i];
        if (!Place(centres[i], radii[i], r)) {
            _large.push_back(i);
            _isLarge[i] = 1;
            continue;
        }
        for (int x = r.lo[0]; x <= r.hi[0]; ++x)
            for (int y = r.lo[1]; y <= r.hi[1]; ++y)
                for (int z = r.lo[2]; z <= r.hi[2]; ++z) _entries.push_back({CellKey(x, y, z), i});
    }
    PairWithinCells(centres, radii);
    PairLarge(centres, radii);
    return _pairs;
}

// Entries of one cell next to each other: a counting sort by a hash of the cell, then a sort
// of each (short) bucket by the cell itself, as different cells may share a bucket.
void BroadPhase::SortEntries() {
    std::size_t buckets = 16;
    while (buckets < 2 * _entries.size()) buckets *= 2;
    const std::uint64_t mask = buckets - 1;
    auto bucket = [mask](std::uint64_t cell) {
        return static_cast<std::size_t>(((cell * 0x9E3779B97F4A7C15ull) >> 29) & mask);
    };
    _bucketStart.assign(buckets + 1, 0);
    for (const Entry& e : _entries) ++_bucketStart[bucket(e.cell) + 1];
    for (std::size_t b = 0; b < buckets; ++b) _bucketStart[b + 1] += _bucketStart[b];
    _sorted.resize(_entries.size());
    for (const Entry& e : _entries) _sorted[_bucketStart[bucket(e.cell)]++] = e;
    // Each start has moved on to the next bucket's start; bucket b now spans [start(b-1), start(b)).
    std::uint32_t begin = 0;
    for (std::size_t b = 0; b < buckets; ++b) {
        const std::uint32_t end = _bucketStart[b];
        if (end - begin > 1)
            std::sort(_sorted.begin() + begin, _sorted.begin() + end,
                      [](const Entry& x, const Entry& y) { return x.cell < y.cell; });
        begin = end;
    }
    _entries.swap(_sorted);
}

void BroadPhase::PairWithinCells(const std::vector<Vec3>& centres, const std::vector<float>& radii) {
    SortEntries();
    for (std::size_t begin = 0; begin < _entries.size();) {
        std::size_t end = begin + 1;
        while (end < _entries.size() && _entries[end].cell == _entries[begin].cell) ++end;
        for (std::size_t p = begin; p < end; ++p) {
            const std::uint32_t a = _entries[p].sphere;
            const CellRange& ra = _ranges[a];
            for (std::size_t q = p + 1; q < end; ++q) {
                const std::uint32_t b = _entries[q].sphere;
                const CellRange& rb = _ranges[b];
                // Report the pair only in the lowest cell both cover, so it comes out once.
                const std::uint64_t first = CellKey(std::max(ra.lo[0], rb.lo[0]), std::max(ra.lo[1], rb.lo[1]),
                                                    std::max(ra.lo[2], rb.lo[2]));
                if (first != _entries[begin].cell || !Near(centres, radii, a, b)) continue;
                _pairs.push_back({std::min(a, b), std::max(a, b)});
            }
        }
        begin = end;
    }
}

void BroadPhase::PairLarge(const std::vector<Vec3>& centres, const std::vector<float>& radii) {
    const auto n = static_cast<std::uint32_t>(_ranges.size());
    for (std::size_t k = 0; k < _large.size(); ++k) {
        const std::uint32_t a = _large[k];
        for (std::uint32_t b = 0; b < n; ++b) {
            // Two large ones meet once, from the earlier of them.
            if (b == a || (_isLarge[b] && b < a)) continue;
            if (Near(centres, radii, a, b)) _pairs.push_back({std::min(a, b), std::max(a, b)});
        }
    }
}

}  // namespace Platform
