#pragma once
#include <array>
#include <vector>

#include "gameplay/LevelData.h"
#include "levels/SolverSettings.h"

namespace Controllers {

// Which turns of the plank touch a bomb, by signed tilt step (-3..3: +k left-heavy, -k
// right-heavy). Every angle the balance rule reaches is a multiple of the tilt step, so the rest
// positions and the arcs between neighbouring steps decide every turn. The level tools share it.
class BombTurns {
public:
    static constexpr int Steps = 7;  // rest positions -3..3
    static constexpr int Arcs = 6;   // the arcs between neighbouring steps

    BombTurns(const SolverSettings& settings, const std::vector<Configs::LevelPoint>& bombs);

    // The first bomb the plank touches on its way from one step to another, or resting there
    // when both are the same (-1: none).
    int FirstTouched(int from, int to) const;
    bool Touched(int from, int to) const { return FirstTouched(from, to) >= 0; }

    // All bombs together: rest[k + 3] the plank at step k touches one, arc[k + 3] the turn
    // between k and k + 1 does. What a level's bombs do to play, whatever their positions.
    std::array<bool, Steps> RestUnion() const;
    std::array<bool, Arcs> ArcUnion() const;

    static float Angle(const SolverSettings& settings, int step) {
        return static_cast<float>(step) * settings.tilt.deltaAngle;
    }
    // The signed step of a verdict: +k left-heavy, -k right-heavy, 0 level.
    static int SignedStep(const BalanceVerdict& verdict);

private:
    std::vector<std::array<bool, Steps>> _rest;
    std::vector<std::array<bool, Arcs>> _arc;
};

}  // namespace Controllers
