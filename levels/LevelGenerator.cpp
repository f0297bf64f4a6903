/*
 * Proposes levels by drawing random candidates and keeping the ones that pass a chain of tests.
 * Candidates builds a level in steps that share one random stream, so the order of the draws, as
 * well as the seed, decides what comes out. Propose then compares identity keys, runs the checker
 * and takes the measures, roughly from cheap to costly. Survivors are sorted by distance from the
 * target score, cut to the count asked for and numbered anew.
 */
#include "levels/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

#include "levels/LevelIdea.h"
#include "levels/LevelIdentity.h"

namespace Controllers {
namespace {
using Configs::LevelData;
constexpr int MaxMass = 6;

// Keeps references to the request and the templates, so both must outlive it. Templates are
// indexed by mass - 1 and must all be filled in, which Propose checks before it builds one.
class Candidates {
public:
    Candidates(const GenerateRequest& request, const std::vector<std::string>& templates)
        : _request(request), _templates(templates), _random(request.seed) {}

    // The order matters: the random disbalance copies a template from the row, and both
    // disbalances look at which sticks are still shown. The stick list needs its full length
    // before HideSticks writes to it by slot.
    LevelData Next(int serial) {
        LevelData level;
        level.uid = _request.uidPrefix + std::to_string(serial);
        Row(level);
        level.sticks.assign(LevelData::SlotCount, true);
        if (_request.ideas & Pegs) HideSticks(level);
        if (_request.ideas & (Disbalance | RandomDisbalance)) Disbalanced(level);
        if (_request.ideas & Bombs) AddBombs(level);
        return level;
    }

private:
    // Both ends are included, and hi must not be below lo. The plain remainder keeps a seed's
    // levels the same across standard libraries, which a std distribution would not promise.
    int Between(int lo, int hi) { return lo + static_cast<int>(_random() % static_cast<unsigned>(hi - lo + 1)); }

    // Harder targets get longer rows and more kinds. A level that must take many drags gets a
    // row of light spheres (against a heavy disbalance when it has one), so that no pair of them
    // balances the plank.
    void Row(LevelData& level) {
        if (_request.minFewest >= 3) return LightRow(level);
        // A target of 8 gives at most 2 + 2 = 4 spheres and a draw from 2 to 4; a target below 4
        // still gets the floor of 3.
        const int most = std::clamp(2 + static_cast<int>(_request.target / 4), 3, LevelData::MaxRowSpheres);
        const int spheres = Between(std::max(2, most - 3), most);
        const int kinds = Between(1, std::min(spheres, 4));
        std::set<int> masses;
        // A heavy sphere against light ones, so that only a stack carries enough on the other arm.
        const bool heavy = (_request.ideas & Stacking) && Between(0, 1) == 0 && kinds > 1;
        // With four kinds, the other three then take exactly the masses 1, 2 and 3. A fifth kind
        // would leave the loop below with nothing new to insert, and it would never end.
        if (heavy) masses.insert(Between(4, MaxMass));
        while (static_cast<int>(masses.size()) < kinds) masses.insert(Between(1, heavy ? 3 : MaxMass));
        // Each kind starts with one sphere so that none is lost, and the rest are dealt out at
        // random: 5 spheres of 2 kinds start as 1 and 1, with 3 more to deal.
        std::vector<int> counts(masses.size(), 1);
        for (int left = spheres - kinds; left > 0; --left) counts[static_cast<std::size_t>(Between(0, kinds - 1))] += 1;
        std::size_t i = 0;
        for (int mass : masses) level.spheres.push_back({_templates[static_cast<std::size_t>(mass - 1)], counts[i++]});
    }

    // Light spheres of one to three kinds; with three, one may weigh 4, which the others must
    // make up for on the other arm.
    void LightRow(LevelData& level) {
        // One sphere more than the drags asked for, as far as the row limit allows: minFewest 3
        // draws at least 4.
        const int spheres = Between(std::min(_request.minFewest + 1, LevelData::MaxRowSpheres), LevelData::MaxRowSpheres);
        const int kinds = Between(1, 3);
        std::set<int> masses;
        while (static_cast<int>(masses.size()) < kinds) masses.insert(Between(1, kinds == 3 ? 4 : 3));
        std::vector<int> counts(masses.size(), 1);
        for (int left = spheres - kinds; left > 0; --left) counts[static_cast<std::size_t>(Between(0, kinds - 1))] += 1;
        std::size_t i = 0;
        for (int mass : masses) level.spheres.push_back({_templates[static_cast<std::size_t>(mass - 1)], counts[i++]});
    }

    // One to three sticks away, never a whole arm.
    void HideSticks(LevelData& level) {
        const int hide = Between(1, 3);
        // A slot can be drawn twice, so fewer sticks may go than planned, but the first draw
        // always hides one.
        for (int n = 0; n < hide; ++n) {
            const int arm = Between(0, 1), at = Between(0, 2);
            // Slots 0 to 2 are the left arm and 4 to 6 the right; 3 is the pivot and is stepped
            // over.
            const int slot = arm == 0 ? at : at + 4;
            level.sticks[static_cast<std::size_t>(slot)] = false;
            const int base = arm == 0 ? 0 : 4;
            // When the arm has just lost its last stick, that stick is put back.
            if (!level.sticks[base] && !level.sticks[base + 1] && !level.sticks[base + 2]) {
                level.sticks[static_cast<std::size_t>(slot)] = true;
            }
        }
    }

    void Disbalanced(LevelData& level) {
        level.disbalanced = true;
        const int entries = Between(1, 2);
        if (_request.ideas & RandomDisbalance) {
            level.randomDisbalance = true;
            // Sometimes only the left arm's slots are drawn from: a short stick list.
            if (Between(0, 3) == 0) level.sticks.resize(3);
            for (int e = 0; e < entries; ++e) level.disbalancedSpheres.push_back({level.spheres[0].ballTemplate, 0});
            // The stored draw stands on shown sticks, as the checker asks of it.
            std::vector<int> slots;
            for (int slot : level.DisbalanceCandidates()) {
                if (level.StickActive(slot)) slots.push_back(slot);
            }
            // In this list ballAmount holds a slot, not a number of spheres as it does in the row.
            for (std::size_t e = 0; e < level.disbalancedSpheres.size() && e < slots.size(); ++e)
                level.disbalancedSpheres[e].ballAmount = slots[e];
            return;
        }
        const bool heavy = _request.minFewest >= 3;  // far out and heavy, for a long row to lift
        for (int e = 0; e < entries; ++e) {
            // Heavy spheres go to the two outer slots of an arm. Otherwise 0 to 5 is drawn and the
            // next line moves 3, 4 and 5 up to 4, 5 and 6, past the pivot.
            int slot = heavy ? (Between(0, 1) == 0 ? Between(0, 1) : Between(5, 6)) : Between(0, 5);
            slot = heavy || slot < 3 ? slot : slot + 1;
            if (!level.StickActive(slot)) continue;
            const int mass = heavy ? Between(4, MaxMass) : Between(1, MaxMass);
            level.disbalancedSpheres.push_back({_templates[static_cast<std::size_t>(mass - 1)], slot});
        }
        // Entries that fell on hidden sticks were dropped. With none left the level no longer
        // shows the disbalance idea, and Propose turns it down.
        if (level.disbalancedSpheres.empty()) level.disbalanced = false;
    }

    void AddBombs(LevelData& level) {
        const auto& places = LevelGenerator::BombPlaces();
        level.hasBombs = true;
        const int bombs = Between(1, 2);
        // The set makes the places distinct; the loop ends because there are more places than
        // bombs.
        std::set<int> chosen;
        while (static_cast<int>(chosen.size()) < bombs) chosen.insert(Between(0, static_cast<int>(places.size()) - 1));
        for (int at : chosen) level.bombPositions.push_back(places[static_cast<std::size_t>(at)]);
    }

    const GenerateRequest& _request;
    const std::vector<std::string>& _templates;
    std::mt19937 _random;
};

// Slot mass - 1 holds the template of that mass. Masses outside 1 to MaxMass are passed over, a
// mass without a template stays empty, and of two templates with equal mass the later name wins.
std::vector<std::string> TemplatesByMass(const std::map<std::string, int>& masses) {
    std::vector<std::string> templates(MaxMass);
    for (const auto& [name, mass] : masses) {
        if (mass >= 1 && mass <= MaxMass) templates[static_cast<std::size_t>(mass - 1)] = name;
    }
    return templates;
}
}  // namespace

// Only references are kept, so the three services must outlive the generator.
LevelGenerator::LevelGenerator(const LevelSolver& solver, const LevelChecker& checker,
                               const LevelDifficulty& difficulty)
    : _solver(solver), _checker(checker), _difficulty(difficulty) {}

const std::vector<Configs::LevelPoint>& LevelGenerator::BombPlaces() {
    // Under the plank's ends (touched three or two steps down) and beside the right arm's top.
    static const std::vector<Configs::LevelPoint> places = {
        {-3.3f, 0.3f, 0}, {3.4f, 0.3f, 0}, {-3.3f, 0.65f, 0}, {3.45f, 0.65f, 0}, {2.8f, 1.0f, 0}};
    return places;
}

std::vector<LevelProposal> LevelGenerator::Propose(const GenerateRequest& request,
                                                   const std::vector<LevelData>& existing) const {
    const auto templates = TemplatesByMass(_solver.Masses());
    for (const auto& name : templates) {
        // Candidates may draw any mass up to MaxMass, so one missing template means no proposals
        // at all.
        if (name.empty()) return {};
    }
    const LevelIdentity identity(_solver.Settings());
    std::set<std::string> taken, answered;
    for (const auto& level : existing) {
        taken.insert(identity.Canonical(level));
        answered.insert(_checker.AnswersKey(level));
    }

    Candidates candidates(request, templates);
    std::vector<LevelProposal> found;
    int near = 0;
    // Only proposals on target count towards the early stop; the others are kept as a reserve and
    // the search goes on.
    for (int attempt = 0; attempt < request.attempts && near < request.count; ++attempt) {
        LevelData level = candidates.Next(attempt + 1);
        const std::string key = identity.Canonical(level);
        if (taken.count(key) != 0) continue;
        if (request.minFewest > 0) {
            // The solver alone settles most candidates, before the costlier checks and measures.
            const LevelSolution quick = _solver.Solve(level);
            if (quick.Solvable() && static_cast<int>(quick.drags.size()) < request.minFewest) continue;
        }
        if (!_checker.Check(level, 0).Valid()) continue;
        const DifficultyFigures figures = _difficulty.Measure(level, 0);
        // Whether stacking is needed is known only from the figures, so this test has to follow
        // Measure. Equality works both ways: a missing idea and an extra one both rule the level
        // out.
        if (!figures.solvable || LevelIdeas::Of(level, figures) != request.ideas) continue;
        if ((request.ideas & Bombs) && figures.bombShare < 0.01) continue;
        if (figures.moveShortcut && !request.moveShortcuts) continue;
        if (figures.fewest < request.minFewest) continue;
        const std::string answers = _checker.AnswersKey(level);
        // The insert both tests and records the key, so it must stay the last test: a level
        // rejected after it would block later ones with the same answers. An empty key is not
        // compared.
        if (!answers.empty() && !answered.insert(answers).second) continue;
        taken.insert(key);
        const bool onTarget = std::fabs(figures.score - request.target) <= request.tolerance;
        near += onTarget;
        found.push_back({std::move(level), figures, onTarget});
    }
    // With target 20 and tolerance 5, a score of 17 (3 away) comes before 26 (6 away), which is
    // off target and survives the cut only if places are left.
    std::sort(found.begin(), found.end(), [&](const LevelProposal& a, const LevelProposal& b) {
        return std::fabs(a.figures.score - request.target) < std::fabs(b.figures.score - request.target);
    });
    if (found.size() > static_cast<std::size_t>(request.count)) found.resize(static_cast<std::size_t>(request.count));
    for (std::size_t i = 0; i < found.size(); ++i) {
        // Replaces the attempt number in the uid, so the names run from 1 without gaps; the copy
        // in the figures has to follow.
        found[i].level.uid = request.uidPrefix + std::to_string(i + 1);
        found[i].figures.uid = found[i].level.uid;
        found[i].figures.id = static_cast<int>(i);
    }
    return found;
}

}  // namespace Controllers
