#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace Platform {

// Finds the pairs of bounding spheres that may touch, in time and memory that grow with the
// number of spheres and of real neighbours, not with their square. Spheres go into the cells of
// a uniform grid sized from the typical sphere; each pair is reported once, in the one cell
// where their cell ranges first meet. A sphere too big for the grid (a floor, a drag surface)
// or not placed at a finite point is paired with every other sphere instead.
//
// Pairs come out unordered; it keeps its buffers between calls, so a steady scene asks for no
// memory.
class BroadPhase {
public:
    struct Pair {
        std::uint32_t first, second;  // first < second, indices into the spheres given
    };

    // `centres` and `radii` have one entry per sphere. With `keen` (one entry per sphere), two
    // spheres that are both not keen are never paired (two solid volumes report nothing).
    const std::vector<Pair>& Find(const std::vector<Vec3>& centres, const std::vector<float>& radii,
                                  const std::vector<std::uint8_t>* keen = nullptr);

    // The grid's cell size in the last call (0 when every sphere was too big for it).
    float CellSize() const { return _cell; }

private:
    struct CellRange {
        int lo[3], hi[3];
    };
    struct Entry {
        std::uint64_t cell;
        std::uint32_t sphere;
    };

    float ChooseCellSize(const std::vector<float>& radii);
    bool Place(Vec3 centre, float radius, CellRange& out) const;
    void SortEntries();
    void PairWithinCells(const std::vector<Vec3>& centres, const std::vector<float>& radii);
    void PairLarge(const std::vector<Vec3>& centres, const std::vector<float>& radii);
    bool Near(const std::vector<Vec3>& centres, const std::vector<float>& radii, std::uint32_t a,
              std::uint32_t b) const;

    float _cell = 0;
    std::vector<float> _scratch;
    std::vector<CellRange> _ranges;
    std::vector<std::uint32_t> _large;
    std::vector<std::uint8_t> _isLarge;
    const std::vector<std::uint8_t>* _keen = nullptr;
    std::vector<Entry> _entries, _sorted;
    std::vector<std::uint32_t> _bucketStart;
    std::vector<Pair> _pairs;
};

}  // namespace Platform
