#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace Platform::Render {

// Which part of the screen a frame changes, from what it draws: each thing drawn comes with a
// fingerprint and the pixels it covers, in the order of the frame. Against the last frame
// drawn, a thing whose fingerprint changed damages where it was and where it is now; a change
// that belongs nowhere (the camera, the size, a different number of things) damages it all.
// Redrawing everything inside the damage, in order, gives the same picture as a full redraw.
class FrameDamage {
public:
    // GL's framebuffer pixels, origin bottom-left; x1 and y1 exclusive.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
        long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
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

    void Begin(std::uint64_t everywhere);  // the fingerprint of what changes the whole picture
    void Add(int list, std::uint64_t fingerprint, Box box);
    // After the frame's Adds: nothing changed (no parts), the parts that changed, or
    // everything (nullopt: also when the parts would cover most of the screen, or no frame was
    // drawn before).
    std::optional<Parts> Damage(int width, int height) const;
    // The frame described since Begin was drawn: it is the one the next is held against.
    void Commit();
    void Forget() { _haveLast = false; }

private:
    struct Element {
        std::uint64_t fingerprint;
        Box box;
    };
    std::array<std::vector<Element>, Lists> _now, _last;
    std::uint64_t _everywhereNow = 0, _everywhereLast = 0;
    bool _haveLast = false;
};

}  // namespace Platform::Render
