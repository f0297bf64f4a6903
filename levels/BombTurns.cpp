/*
 * Works out once, for each bomb, which resting tilts and which turns between neighbouring tilts
 * bring the plank against it, then answers from those tables. The constructor does all the
 * geometry; FirstTouched and the two unions read just the stored flags, where tilt k sits at index
 * k + 3. SignedStep turns a balance verdict into the tilt numbers FirstTouched takes.
 */
#include "levels/BombTurns.h"

#include <algorithm>

#include "levels/PlankContact.h"

namespace Controllers {

BombTurns::BombTurns(const SolverSettings& settings, const std::vector<Configs::LevelPoint>& bombs) {
    for (const auto& bomb : bombs) {
        std::array<bool, Steps> rest{};
        std::array<bool, Arcs> arc{};
        for (int k = -3; k <= 3; ++k) {
            rest[k + 3] = PlankContact::Touches(settings.plank, Angle(settings, k), bomb, settings.bombRadius);
        }
        for (int k = -3; k < 3; ++k) {
            arc[k + 3] = PlankContact::TouchesWhileTurning(settings.plank, Angle(settings, k), Angle(settings, k + 1),
                                                           bomb, settings.bombRadius);
        }
        _rest.push_back(rest);
        _arc.push_back(arc);
    }
}

// Direction doesn't matter: a turn from -1 to 2, or back, reads arcs 2, 3 and 4. The answer is the
// lowest bomb index, which need not be the bomb met earliest on the way.
int BombTurns::FirstTouched(int from, int to) const {
    for (std::size_t b = 0; b < _rest.size(); ++b) {
        if (from == to) {
            if (_rest[b][from + 3]) return static_cast<int>(b);
            continue;
        }
        for (int k = std::min(from, to); k < std::max(from, to); ++k) {
            if (_arc[b][k + 3]) return static_cast<int>(b);
        }
    }
    return -1;
}

std::array<bool, BombTurns::Steps> BombTurns::RestUnion() const {
    std::array<bool, Steps> all{};
    for (const auto& rest : _rest)
        for (int k = 0; k < Steps; ++k) all[k] = all[k] || rest[k];
    return all;
}

std::array<bool, BombTurns::Arcs> BombTurns::ArcUnion() const {
    std::array<bool, Arcs> all{};
    for (const auto& arc : _arc)
        for (int k = 0; k < Arcs; ++k) all[k] = all[k] || arc[k];
    return all;
}

int BombTurns::SignedStep(const BalanceVerdict& verdict) {
    if (verdict.side == BalanceSide::Left) return verdict.steps;
    if (verdict.side == BalanceSide::Right) return -verdict.steps;
    return 0;
}

}  // namespace Controllers
