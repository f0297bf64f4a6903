#pragma once
#include <array>
#include <string>
#include <vector>

#include "gameplay/BalanceRule.h"
#include "gameplay/LevelData.h"

namespace Controllers {

// One sphere of a position: its weight and the row place it came from (and flies back to).
struct PositionSphere {
    static constexpr int Fixed = -1;  // rowIndex of a sphere the level placed: it cannot be dragged
    int rowIndex = Fixed;
    int mass = 0;
    std::string ballTemplate;  // for the tools' printouts; the search reads only the mass
};

// A moment of play as the player sees it: the spheres waiting in the row, the stack on every
// stick slot and the bombs still live. A stack lists its spheres bottom first; only its top one
// can be dragged, and only when it is the player's own. The plank is taken to rest at the tilt
// its arms' sums give (the balance rule's target), as it does once a check's turn has ended.
struct PlayPosition {
    std::vector<PositionSphere> row;  // the spheres in the row, in any order
    std::array<std::vector<PositionSphere>, Configs::LevelData::SlotCount> stacks;  // slot 3 stays empty
    std::array<bool, Configs::LevelData::SlotCount> shown{true, true, true, false, true, true, true};
    std::vector<Configs::LevelPoint> bombs;
};

// One drag of the player: a sphere from the row onto a stick or a stack top (Place), a stack's
// top sphere onto another stick or stack top (Move), or a stack's top sphere let go away from
// every stick, so that it flies back to its row place (TakeBack). The game checks the balance
// once per drag: when the sphere has glued, or halfway along its flight back.
enum class DragKind { Place, Move, TakeBack };

struct Drag {
    static constexpr int Row = -1;  // `from` or `slot` of the row
    DragKind kind = DragKind::Place;
    int rowIndex = 0;  // the dragged sphere's row place
    std::string ballTemplate;
    int mass = 0;
    int from = Row;   // the slot whose stack top is picked up, or Row
    int slot = Row;   // the slot it glues to, or Row for a take-back
    int height = 0;   // spheres already on that slot: 0 onto the stick, n onto the n-th sphere's top
    int left = 0, right = 0;  // arm sums at the check after the drag
    BalanceVerdict verdict;   // that check's verdict and tilt
};

}  // namespace Controllers
