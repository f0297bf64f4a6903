#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform::Render {

// Sorts draws, given in the order they must look drawn in, into groups that one batched call
// each can draw, without changing the picture: a draw joins the latest group of its kind only
// if nothing that will now be drawn after it (though given before it) overlaps it on the
// screen, so no tie in depth and no blend comes out differently. Overlap is judged by screen
// rectangles, which errs on the safe side. Buffers are kept between frames.
class DrawGroups {
public:
    struct Bounds {
        float x0, y0, x1, y1;  // normalised device coordinates
        static Bounds Everywhere() { return {-1e30f, -1e30f, 1e30f, 1e30f}; }
    };

    static bool Overlap(const Bounds& a, const Bounds& b);

    void Clear();
    void Add(std::uint32_t item, std::uint64_t kind, Bounds bounds);

    std::size_t Count() const { return _count; }
    // The items of group g, in their order.
    const std::vector<std::uint32_t>& Items(std::size_t g) const { return _groups[g].items; }

private:
    struct Group {
        std::uint64_t kind = 0;
        Bounds after{};  // everything in later groups
        std::vector<std::uint32_t> items;
    };
    static void Grow(Bounds& a, const Bounds& b);

    std::vector<Group> _groups;  // the first _count are this frame's
    std::size_t _count = 0;
    std::size_t _firstOpen = 0;  // groups before it are no longer joined
};

}  // namespace Platform::Render
