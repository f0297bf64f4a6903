#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Platform::Render {

// Which part of the screen a frame changes, from what it draws: each thing drawn comes with a
// fingerprint of its look, the pixels it covers, and optionally measures of it in steps too
// small to see (its corners in pixels, its colours in steps of 8 bits), in the order of the
// frame. Against the last frame drawn, a thing whose fingerprint changed, or a measure by a
// whole step or more from what was last drawn, damages where it was and where it is now; a
// change that belongs nowhere (the camera, the size, a different number of things) damages it
// all. Redrawing everything inside the damage, in order, gives the same picture as a full
// redraw, to within less than a step of each measure (small changes add up from what was
// drawn, so a slow drift draws again once it has gone a whole pixel).
class FrameDamage {
public:
    // GL's framebuffer pixels, origin bottom-left; x1 and y1 exclusive.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
        long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
        // The whole pixels that hold the span x0..x1, y0..y1 (pixels, fractions allowed) in a
        // framebuffer of this size, kept to within a pixel of its edges.
        static Box Around(float x0, float y0, float x1, float y1, int width, int height);
    };
    static constexpr int Lists = 3;  // meshes, world text, interface
    static constexpr int MaxParts = 4;
    // Apart places that changed (a cloud at the top, a hint at the bottom), each drawn alone.
    struct Parts {
        std::array<Box, MaxParts> boxes{};
        int count = 0;
        bool Empty() const { return count == 0; }
        long long Area() const;
    };

    static constexpr std::size_t MaxMeasures = 24;

    void Begin(std::uint64_t everywhere);  // the fingerprint of what changes the whole picture
    void Add(int list, std::uint64_t fingerprint, Box box) { Add(list, fingerprint, {}, box); }
    // `measures` (at most MaxMeasures) in steps: a change of less than one each shows nothing.
    void Add(int list, std::uint64_t look, std::span<const float> measures, Box box);
    // After the frame's Adds: nothing changed (no parts), the parts that changed, or
    // everything (nullopt: also when the parts would cover most of the screen, or no frame was
    // drawn before).
    std::optional<Parts> Damage(int width, int height);
    // The frame described since Begin was drawn: it is the one the next is held against, each
    // thing that showed no change as it was last drawn.
    void Commit();
    void Forget() { _haveLast = false; }

private:
    struct Element {
        std::uint64_t look;
        Box box;
        std::uint8_t count;
        std::array<float, MaxMeasures> measures;
    };
    static bool Changed(const Element& now, const Element& last);
    std::array<std::vector<Element>, Lists> _now, _last;
    std::uint64_t _everywhereNow = 0, _everywhereLast = 0;
    bool _haveLast = false;
    bool _whole = true;  // the last Damage asked for everything
};

}  // namespace Platform::Render
