#pragma once
#include <string>
#include <vector>

#include "gameplay/LevelData.h"
#include "levels/LevelSolver.h"

namespace Controllers {

// Two levels found to play the same; `later` is the one to take out.
struct LevelDuplicate {
    int earlier = 0, later = 0;
    bool mirrored = false;  // the same once one of them is seen in a mirror
};

// What makes a level the level it is in play, written as one text, so that levels that play the
// same compare equal: the order of list entries does not count, nor a disbalance sphere over a
// hidden stick (it falls past the plank), nor where a bomb stands beyond the tilt steps at which
// the plank touches it. The mirror image swaps the arms (slot s becomes 6 - s) and the tilt steps.
class LevelIdentity {
public:
    explicit LevelIdentity(const SolverSettings& settings) : _settings(settings) {}

    // The level as it is, or as seen in a mirror.
    std::string Key(const Configs::LevelData& level, bool mirrored) const;
    // The same for a level and its mirror image.
    std::string Canonical(const Configs::LevelData& level) const;

    // Every level equal to an earlier one, up to the mirror image, each named once against the
    // first level it equals.
    std::vector<LevelDuplicate> Duplicates(const std::vector<Configs::LevelData>& levels) const;

private:
    SolverSettings _settings;
};

}  // namespace Controllers
