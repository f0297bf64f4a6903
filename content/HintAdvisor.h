#pragma once
#include <array>
#include <vector>

#include "gameplay/LevelData.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace Controllers {
class GameController;
class SphereController;
}  // namespace Controllers

namespace Content {

// The level as it stands now, read from the live scene: the spheres waiting in the row (list
// order), the stacks on each stick slot (bottom first), the sticks the level shows and the bombs
// still live (level space). Settled when nothing moves: no sphere held, flying or gluing.
struct LivePosition {
    std::vector<Controllers::SphereController*> row;
    std::array<std::vector<Controllers::SphereController*>, Configs::LevelData::SlotCount> stacks;
    std::array<bool, Configs::LevelData::SlotCount> shown{};
    std::vector<Configs::LevelPoint> bombs;
    bool settled = true;

    static LivePosition Read(const Controllers::GameController& game);
};

// One drag the hint shows: which sphere (from the row or a stack's top), onto which slot's stick
// or stack top, or back to its row place.
struct HintAdvice {
    enum class Kind {
        Drag,     // drag `sphere` onto `slot` (on top of `height` spheres)
        Restart,  // no win is left from here
        Unknown,  // nothing to say now (a level the search cannot take, or one already won)
    };
    Kind kind = Kind::Unknown;
    Platform::Ref<Controllers::SphereController> sphere;
    int slot = 0;
    int height = 0;         // spheres already on the slot: 0 onto the stick itself
    bool takeBack = false;  // a placed sphere let go away from the sticks, back to its row place
    int moves = 0;   // drags of the whole shortest win from here, this one included
};

// Answers the hint's question, "what is one drag of a shortest win from here?", with the
// level solver. The hint knows only this interface, so the search behind it can change.
class HintAdvisor {
public:
    virtual ~HintAdvisor() = default;
    virtual HintAdvice Advise(const Controllers::GameController& game) const = 0;

    // The game's adviser, on the level analysis's solver.
    static const HintAdvisor& Solver();
};

// Where a drag of `advice` ends: the stick's or the stack top's glue point, or the row place.
Platform::Vec3 AdviceTarget(const Controllers::GameController& game, const HintAdvice& advice);

}  // namespace Content
