/*
 * Turns the live level into a hint by reading the scene into a LivePosition, rewriting that as the
 * solver's own position and translating the first drag of its solution back into a sphere and a
 * slot. Both translations use a sphere's index in the game's list, so that list must keep its
 * order while advice is worked out. AdviceTarget later reads the scene again to find where the
 * drag ends.
 */
#include "content/HintAdvisor.h"



#include "content/LevelSolverSettings.h"
#include "content/PlankGeometry.h"
#include "content/SphereKinds.h"
#include "levels/PlayPosition.h"
#include "gameplay/BombController.h"
#include "gameplay/GameController.h"
#include "gameplay/SphereController.h"
#include "gameplay/StickTrigger.h"
#include "levels/LevelSolver.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

using namespace Platform;
using Controllers::GameController;
using Controllers::SphereController;
using Controllers::StickTrigger;

namespace Content {
namespace {

// The sphere sitting on a stick (a plank stick or a sphere's top), if any.
SphereController* SphereOn(const StickTrigger& stick) {
    // Looks at direct children only, so a sphere stacked higher is found through the stick of the
    // sphere below it.
    for (Transform* child : stick.GetTransform().Children())
        if (auto* sphere = child->Owner().GetComponent<SphereController>()) return sphere;
    return nullptr;
}

// Undoes the plank's fixed offset from the level's origin. Without a plank, its position counts as
// zero.
Vec3 LevelOrigin(const GameController& game) {
    const Transform* plank = game.PlankTransform();
    const Vec3 p = plank ? plank->Position() : Vec3{};
    return {p.x - PlankGeometry::PlankOffsetX, p.y - PlankGeometry::PivotHeight, 0};
}

int RowIndexOf(const GameController& game, const SphereController* sphere) {
    const auto& spheres = game.Spheres();
    for (std::size_t i = 0; i < spheres.size(); ++i)
        if (spheres[i] == sphere) return static_cast<int>(i);
    return Controllers::PositionSphere::Fixed;
}

// The position as the solver takes it: row places are indices into the level's own spheres.
Controllers::PlayPosition AsPlay(const GameController& game, const LivePosition& live) {
    Controllers::PlayPosition p;
    for (const SphereController* s : live.row) p.row.push_back({RowIndexOf(game, s), s->_mass, ""});
    // Keeps the bottom-first order. A sphere that can't be dragged gets Fixed instead of an index,
    // yet its mass still counts.
    for (std::size_t slot = 0; slot < live.stacks.size(); ++slot)
        for (const SphereController* s : live.stacks[slot])
            p.stacks[slot].push_back({s->Dragable() ? RowIndexOf(game, s) : Controllers::PositionSphere::Fixed, s->_mass, ""});
    p.shown = live.shown;
    p.bombs = live.bombs;
    return p;
}

class SolverAdvisor : public HintAdvisor {
public:
    SolverAdvisor() : _solver(AuthoredSolverSettings(), SphereMasses()) {}

    HintAdvice Advise(const GameController& game) const override {
        const LivePosition position = LivePosition::Read(game);
        HintAdvice advice;
        // Pieces in motion match no position the solver could start from, so the advice stays
        // Unknown.
        if (!position.settled) return advice;
        const Controllers::LevelSolution solution = _solver.SolveFrom(AsPlay(game, position));
        switch (solution.status) {
            case Controllers::SolveStatus::Solved: {
                // Relies on a Solved result holding at least one drag.
                const Controllers::Drag& first = solution.drags.front();
                const auto& spheres = game.Spheres();
                // Checked before the kind is set, so an index outside the list leaves the advice
                // Unknown.
                if (first.rowIndex < 0 || first.rowIndex >= static_cast<int>(spheres.size())) return advice;
                advice.kind = HintAdvice::Kind::Drag;
                advice.sphere.Reset(spheres[static_cast<std::size_t>(first.rowIndex)]);
                advice.takeBack = first.kind == Controllers::DragKind::TakeBack;
                // Taking back has no target slot; 0 is a filler that AdviceTarget doesn't read.
                advice.slot = advice.takeBack ? 0 : first.slot;
                advice.height = first.height;
                advice.moves = static_cast<int>(solution.drags.size());
                return advice;
            }
            case Controllers::SolveStatus::Unsolvable:
            case Controllers::SolveStatus::BombTouchedAtStart:
                advice.kind = HintAdvice::Kind::Restart;
                return advice;
            default:
                return advice;
        }
    }

private:
    Controllers::LevelSolver _solver;
};

}  // namespace

LivePosition LivePosition::Read(const GameController& game) {
    LivePosition p;
    for (int slot = 0; slot < Configs::LevelData::SlotCount; ++slot) {
        const StickTrigger* stick = game.StickOfSlot(slot);
        p.shown[static_cast<std::size_t>(slot)] = stick && stick->Owner().ActiveInHierarchy();
        // Climbs from the slot's stick to the sphere on it, then to that sphere's own stick, until
        // one is empty. With B on A, the stack becomes A, B, so back() is the top.
        for (SphereController* s = stick ? SphereOn(*stick) : nullptr; s; s = s->_stick ? SphereOn(*s->_stick) : nullptr) {
            p.stacks[static_cast<std::size_t>(slot)].push_back(s);
            if (!s->Glued()) p.settled = false;  // still gluing
        }
    }
    for (SphereController* s : game.Spheres()) {
        if (!s) continue;
        // Tested before placed spheres are skipped, so holding one of those unsettles the position
        // too.
        if (s->Dragging()) p.settled = false;
        const bool placed = !s->_defaultLocation;
        if (placed) continue;
        // A small tolerance, as float positions seldom match exactly. The sphere still joins the
        // row while it flies.
        if (Vec3::Distance(s->GetTransform().Position(), s->_startPos) > 1e-3f) p.settled = false;  // flying home
        p.row.push_back(s);
    }
    const Vec3 origin = LevelOrigin(game);
    for (const Controllers::BombController* bomb : game.Bombs())
        if (bomb && bomb->Live()) {
            const Vec3 at = bomb->GetTransform().Position();
            // From world to level space: with the origin at (2, 1, 0), a bomb at (5, 4, 0) is
            // stored as (3, 3, 0).
            p.bombs.push_back({at.x - origin.x, at.y - origin.y, at.z - origin.z});
        }
    return p;
}

const HintAdvisor& HintAdvisor::Solver() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const SolverAdvisor advisor;
    return advisor;
}

Vec3 AdviceTarget(const GameController& game, const HintAdvice& advice) {
    if (advice.takeBack) return advice.sphere ? advice.sphere->_startPos : Vec3{};  // home to the row
    // Read afresh, so the target is the stack's present top; advice.height plays no part.
    const LivePosition position = LivePosition::Read(game);
    const auto& stack = position.stacks[static_cast<std::size_t>(advice.slot)];
    const StickTrigger* stick = stack.empty() ? game.StickOfSlot(advice.slot) : stack.back()->_stick;
    // The offset is local to the stick, so transforming it follows the stick's current position
    // and tilt.
    return stick ? stick->GetTransform().TransformPoint(stick->_offset) : Vec3{};
}

}  // namespace Content
