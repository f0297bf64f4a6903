#pragma once

namespace Controllers {

// How a stick slot number names a plank stick: 0..2 the left arm from its outer end, 3 the pivot
// (no stick), 4..6 the right arm from the pivot out. One place for the arithmetic.
struct StickSlots {
    static constexpr int PerArm = 3;
    static constexpr int Pivot = 3;
    static constexpr int FirstRight = Pivot + 1;
    static constexpr int Count = FirstRight + PerArm;

    static constexpr bool IsStick(int slot) { return slot >= 0 && slot < Count && slot != Pivot; }
    static constexpr bool IsRight(int slot) { return slot > Pivot; }
    // The stick's place in its arm's list (0..2), or -1 for the pivot and numbers out of range.
    static constexpr int ArmIndex(int slot) {
        if (!IsStick(slot)) return -1;
        return IsRight(slot) ? slot - FirstRight : slot;
    }
    static constexpr int OfArm(bool right, int index) { return right ? FirstRight + index : index; }
};

}  // namespace Controllers
