#include "content/HintAdvisor.h"

#include <string>

#include "content/LevelSolverSettings.h"
#include "content/PlankGeometry.h"
#include "content/SphereKinds.h"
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
    for (Transform* child : stick.GetTransform().Children())
        if (auto* sphere = child->Owner().GetComponent<SphereController>()) return sphere;
    return nullptr;
}

std::string TemplateOfMass(int mass) {
    for (const auto& kind : SphereKinds)
        if (kind.mass == mass) return std::string(kind.name);
    return "";
}

Vec3 LevelOrigin(const GameController& game) {
    const Transform* plank = game.PlankTransform();
    const Vec3 p = plank ? plank->Position() : Vec3{};
    return {p.x - PlankGeometry::PlankOffsetX, p.y - PlankGeometry::PivotHeight, 0};
}

// The position as a level of its own: what stands on the plank becomes its fixed spheres, the
// row its spheres. A search of that level's placements is a shortest win from here that never
// picks a placed sphere up again.
Configs::LevelData AsLevel(const LivePosition& position) {
    Configs::LevelData level;
    level.uid = "hint";
    level.sticks.assign(position.shown.begin(), position.shown.end());
    for (int slot = 0; slot < Configs::LevelData::SlotCount; ++slot)
        for (const SphereController* s : position.stacks[static_cast<std::size_t>(slot)])
            level.disbalancedSpheres.push_back({TemplateOfMass(s->_mass), slot});
    level.disbalanced = !level.disbalancedSpheres.empty();
    for (const SphereController* s : position.row) level.spheres.push_back({TemplateOfMass(s->_mass), 1});
    level.hasBombs = !position.bombs.empty();
    level.bombPositions = position.bombs;
    return level;
}

class SolverAdvisor : public HintAdvisor {
public:
    SolverAdvisor() : _solver(Unlimited(), SphereMasses()) {}

    HintAdvice Advise(const GameController& game) const override {
        const LivePosition position = LivePosition::Read(game);
        HintAdvice advice;
        if (!position.settled) return advice;
        const Controllers::LevelSolution solution = _solver.Solve(AsLevel(position));
        switch (solution.status) {
            case Controllers::SolveStatus::Solved: {
                const Controllers::SpherePlacement& first = solution.placements.front();
                if (first.rowIndex < 0 || first.rowIndex >= static_cast<int>(position.row.size())) return advice;
                advice.kind = HintAdvice::Kind::Drag;
                advice.sphere.Reset(position.row[static_cast<std::size_t>(first.rowIndex)]);
                advice.slot = first.slot;
                advice.height = first.height;
                advice.moves = static_cast<int>(solution.placements.size());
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
    // From a live position any height the player has built counts, not only the authored limit.
    static Controllers::SolverSettings Unlimited() {
        Controllers::SolverSettings settings = AuthoredSolverSettings();
        settings.maxStackHeight = 0;
        return settings;
    }
    Controllers::LevelSolver _solver;
};

}  // namespace

LivePosition LivePosition::Read(const GameController& game) {
    LivePosition p;
    for (int slot = 0; slot < Configs::LevelData::SlotCount; ++slot) {
        const StickTrigger* stick = game.StickOfSlot(slot);
        p.shown[static_cast<std::size_t>(slot)] = stick && stick->Owner().ActiveInHierarchy();
        for (SphereController* s = stick ? SphereOn(*stick) : nullptr; s; s = s->_stick ? SphereOn(*s->_stick) : nullptr) {
            p.stacks[static_cast<std::size_t>(slot)].push_back(s);
            if (!s->Glued()) p.settled = false;  // still gluing
        }
    }
    for (SphereController* s : game.Spheres()) {
        if (!s) continue;
        if (s->Dragging()) p.settled = false;
        const bool placed = !s->_defaultLocation;
        if (placed) continue;
        if (Vec3::Distance(s->GetTransform().Position(), s->_startPos) > 1e-3f) p.settled = false;  // flying home
        p.row.push_back(s);
    }
    const Vec3 origin = LevelOrigin(game);
    for (const Controllers::BombController* bomb : game.Bombs())
        if (bomb && bomb->Live()) {
            const Vec3 at = bomb->GetTransform().Position();
            p.bombs.push_back({at.x - origin.x, at.y - origin.y, at.z - origin.z});
        }
    return p;
}

const HintAdvisor& HintAdvisor::Solver() {
    static const SolverAdvisor advisor;
    return advisor;
}

Vec3 AdviceTarget(const GameController& game, const HintAdvice& advice) {
    const LivePosition position = LivePosition::Read(game);
    const auto& stack = position.stacks[static_cast<std::size_t>(advice.slot)];
    const StickTrigger* stick = stack.empty() ? game.StickOfSlot(advice.slot) : stack.back()->_stick;
    return stick ? stick->GetTransform().TransformPoint(stick->_offset) : Vec3{};
}

}  // namespace Content
