#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/LevelData.h"
#include "levels/LevelSolver.h"

namespace Controllers {

// The authoring rules a shipped level must meet beyond the level data's own limits.
struct CheckRules {
    int maxSpheres = Configs::LevelData::MaxRowSpheres;
    // At every reachable tilt a bomb must be clearly touched or clearly missed, so the scene's
    // trigger test and this checker cannot disagree about a graze.
    float contactMargin = 0.05f;
    // Random levels are checked for every draw when there are at most this many, else for
    // sampledDraws draws from a fixed seed.
    std::size_t maxExhaustiveDraws = 20000;
    int sampledDraws = 2000;
    std::uint32_t seed = 20260101;
};

struct LevelReport {
    int id = 0;
    std::string uid;
    std::vector<std::string> errors;  // empty: valid, solvable for every draw, bombs avoidable
    LevelSolution solution;           // of the level as stored
    std::size_t draws = 1;            // levels examined: the random draws, or 1 for a fixed level
    bool exhaustive = true;           // every draw examined rather than a sample
    int fewest = -1, most = -1;       // fewest placements: the range over the draws

    bool Valid() const { return errors.empty(); }
};

// Validates levels for shipping: the level data's limits, CheckForErrors, the row size, bomb
// contacts that are too close to call, and a winning, bomb-free sequence for every level a
// build can produce (each draw of the random counts and of the random disbalance).
class LevelChecker {
public:
    explicit LevelChecker(const LevelSolver& solver, CheckRules rules = {});

    LevelReport Check(const Configs::LevelData& level, int id) const;
    // Every level, and no level the same as an earlier one up to its mirror image, nor won by
    // the same set of end positions as an earlier one up to the mirror image.
    std::vector<LevelReport> CheckAll(const std::vector<Configs::LevelData>& levels) const;
    // The level's winning end positions as one text, the same for a level and its mirror image;
    // empty for a level redrawn at every build (or one without a win).
    std::string AnswersKey(const Configs::LevelData& level) const;

    // Every level a build can produce from this one (the level itself when nothing is random).
    // Draws that differ only in the order of the disbalance entries are listed once. Sampling
    // reseeds the platform's random source.
    std::vector<Configs::LevelData> Draws(const Configs::LevelData& level, bool& exhaustive) const;

private:
    void CheckBombs(const Configs::LevelData& level, LevelReport& report) const;
    void CheckDraws(const Configs::LevelData& level, LevelReport& report) const;

    const LevelSolver& _solver;
    CheckRules _rules;
};

}  // namespace Controllers
