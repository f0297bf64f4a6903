/*
 * Measures how hard a level is by solving it, playing it at random and letting a modelled person
 * play it, averaged over the levels its random disbalance can produce. Measure takes the weighted
 * draws from DrawsOf, has Evaluate work out the figures of each, runs the person model on the draw
 * and adds the results up by weight. One RandomPlay, built from the undrawn level, serves all the
 * draws. A single unsolvable draw makes the level unsolvable, with fewest and most at -1 and both
 * scores at 0.
 */
#include "levels/LevelDifficulty.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <random>
#include <utility>

#include "levels/BombTurns.h"
#include "levels/RandomPlay.h"

namespace Controllers {
namespace {
using Configs::LevelData;
// Arms 0 to 2 are on the left of the pivot and 3 to 5 on the right; the `arm < 3` tests below
// depend on this order.
constexpr int Arms = 6;
constexpr int MaxGroups = 8;
constexpr int MaxSpheres = 15;

// One level as the placements see it: the row by mass, the plank after the disbalance has
// landed, and which turns touch a bomb.
struct Setup {
    // Set only at the end of SetupOf, so every early return there leaves a half-filled setup
    // marked as unusable.
    bool valid = false;
    std::vector<int> groupMass;
    std::array<int, MaxGroups> count{};
    // Only what the disbalance put on the plank; the player's spheres are in count and spheres.
    std::array<int, Arms> mass{}, height{};
    std::array<bool, Arms> stick{};  // the arm's plank stick is shown
    int spheres = 0;
};

Setup SetupOf(const LevelSolver& solver, const LevelData& level) {
    Setup setup;
    const auto& masses = solver.Masses();
    for (const auto& entry : level.spheres) {
        if (entry.ballAmount <= 0) continue;
        auto it = masses.find(entry.ballTemplate);
        if (it == masses.end()) return setup;
        // Templates of equal mass share a group, because balance depends on mass alone: three
        // spheres of one template and one of another, both of mass 2, make a group of four.
        auto at = std::find(setup.groupMass.begin(), setup.groupMass.end(), it->second);
        if (at == setup.groupMass.end()) {
            if (setup.groupMass.size() == MaxGroups) return setup;
            // insert returns an iterator to the new element, which stays usable even if the vector
            // had to move its storage; the index below is taken from it.
            at = setup.groupMass.insert(setup.groupMass.end(), it->second);
        }
        setup.count[static_cast<std::size_t>(at - setup.groupMass.begin())] += entry.ballAmount;
        setup.spheres += entry.ballAmount;
    }
    int placed = 0;
    if (level.disbalanced) {
        for (const auto& p : level.DisbalancePlacements()) {
            // An entry on a hidden stick adds neither mass nor height.
            if (!p.stickActive) continue;
            auto it = masses.find(p.ballTemplate);
            if (it == masses.end()) return setup;
            // Arms are numbered without the pivot slot, so slots beyond it move down by one: with
            // the pivot at slot 3, slot 4 is arm 3.
            const int arm = p.slot < LevelData::PivotSlot ? p.slot : p.slot - 1;
            setup.mass[arm] += it->second;
            setup.height[arm] += 1;
            ++placed;
        }
    }
    for (int arm = 0; arm < Arms; ++arm) setup.stick[arm] = level.StickActive(LevelSolver::SlotOfIndex(arm));
    int total = 0;
    for (int arm = 0; arm < Arms; ++arm) total += setup.mass[arm];
    for (std::size_t g = 0; g < setup.groupMass.size(); ++g) total += setup.groupMass[g] * setup.count[g];
    // The sphere limit counts the row and the disbalance together, and the mass limit covers all
    // of them, whether or not a win uses them.
    setup.valid = setup.spheres > 0 && setup.spheres + placed <= MaxSpheres && total <= 255;
    return setup;
}

// Of the orders in which the player's spheres of an end position can go straight onto their
// sticks (a stack from the bottom up; spheres on one slot are alike to the balance), the share
// whose turns touch a bomb. An order that wins early ends there, unharmed.
double NaturalBombShare(const LevelSolver& solver, const BombTurns& bombs, const PlayPosition& start,
                        const EndPosition& end) {
    std::vector<std::pair<int, int>> placed;  // arm, mass of the player's spheres
    for (int slot = 0; slot < LevelData::SlotCount; ++slot) {
        if (!LevelData::IsStickSlot(slot)) continue;
        // The end position includes the spheres that were there from the start, so one equal mass
        // is taken out for each of those. An end stack of 3, 3, 5 over a fixed 3 leaves 3 and 5
        // for the player.
        std::vector<int> masses = end[static_cast<std::size_t>(slot)];
        for (const auto& fixed : start.stacks[static_cast<std::size_t>(slot)]) {
            auto it = std::find(masses.begin(), masses.end(), fixed.mass);
            if (it != masses.end()) masses.erase(it);
        }
        for (int mass : masses) placed.push_back({LevelSolver::IndexOfSlot(slot), mass});
    }
    const std::size_t n = placed.size();
    // The tables below hold 2^n entries, 4096 for 12 spheres. Beyond that the result is 0, which
    // then means "not worked out" rather than "no bomb in the way".
    if (n == 0 || n > 12) return 0;
    const auto& lengths = solver.Settings().stickLengths;
    int left0 = 0, right0 = 0;
    for (int slot = 0; slot < LevelData::SlotCount; ++slot) {
        if (!LevelData::IsStickSlot(slot)) continue;
        const int arm = LevelSolver::IndexOfSlot(slot);
        for (const auto& fixed : start.stacks[static_cast<std::size_t>(slot)])
            (arm < 3 ? left0 : right0) += std::abs(lengths[static_cast<std::size_t>(arm)]) * fixed.mass;
    }
    // Bit i of a subset number stands for placed[i], and `full` has all n bits set, for example 7
    // for three spheres.
    const std::size_t full = (std::size_t{1} << n) - 1;
    std::vector<int> left(full + 1), right(full + 1), step(full + 1);
    std::vector<double> safe(full + 1, 0), all(full + 1, 0);
    left[0] = left0;
    right[0] = right0;
    step[0] = BombTurns::SignedStep(solver.Tilt(left0, right0));
    for (std::size_t s = 1; s <= full; ++s) {
        // s & (s - 1) drops the lowest set bit, and the count of trailing zeros names the sphere
        // it stood for: s = 6 builds on subset 4 and adds sphere 1. The smaller subset has a lower
        // number, so its moments are already known.
        const std::size_t before = s & (s - 1);
        const auto& [arm, mass] = placed[static_cast<std::size_t>(__builtin_ctzll(s))];
        const int moment = std::abs(lengths[static_cast<std::size_t>(arm)]) * mass;
        left[s] = left[before] + (arm < 3 ? moment : 0);
        right[s] = right[before] + (arm < 3 ? 0 : moment);
        step[s] = BombTurns::SignedStep(solver.Tilt(left[s], right[s]));
    }
    safe[0] = all[0] = 1;
    double ended = 0;  // orders that won before the end, unharmed
    for (std::size_t s = 1; s <= full; ++s) {
        for (std::size_t i = 0; i < n; ++i) {
            if (!((s >> i) & 1u)) continue;
            const std::size_t before = s & ~(std::size_t{1} << i);
            // Summing over the sphere placed last makes all[s] the number of orders of the subset,
            // 6 for three spheres. safe[s] adds up only the orders whose last turn, like those
            // before it, touched no bomb.
            all[s] += all[before];
            if (bombs.Touched(step[before], step[s])) continue;
            safe[s] += safe[before];
        }
        // Equal sides win only with some moment on them; an empty plank is level too but is no
        // win.
        const bool won = left[s] == right[s] && left[s] != 0;
        if (won && s != full) {
            // Every way on from here is unplayed: count the orders through s as safe, once.
            double rest = 1;
            // The remaining spheres could follow in any order, so each order that reached s stands
            // for (n - size of s)! full orders: with 5 spheres and 2 placed, 3! = 6. This puts
            // `ended` on the same scale as all[full].
            for (std::size_t k = 1; k <= n - static_cast<std::size_t>(__builtin_popcountll(s)); ++k) rest *= static_cast<double>(k);
            ended += safe[s] * rest;
            // With the count at zero, larger subsets can't carry these finished orders on and
            // count them a second time.
            safe[s] = 0;
        }
    }
    // With two spheres and one of their two orders touching a bomb this is 1 - 1/2 = 0.5. The
    // division is sound because all[full] is n!, at least 1.
    return 1.0 - (safe[full] + ended) / all[full];
}

// The figures of one draw. If its setup is unusable or it has no solution, solvable stays false
// and the other fields keep their defaults.
struct DrawFigures {
    bool solvable = false;
    int fewest = -1;
    long solutions = 0;
    bool complete = true;
    bool moveShortcut = false;
    double naturalBombShare = 0;
    RandomPlay::Outcome play;
    bool stackingNeeded = false;
    bool monteCarlo = false;
};

// Random play over the shown arms of a level (the same for all its draws).
RandomPlay PlayOf(const LevelSolver& solver, const BombTurns& bombs, const Setup& setup, const DifficultyRules& rules) {
    // Only the lengths of shown arms are passed on, so random play has no hidden stick to choose.
    std::vector<int> lengths;
    for (int arm = 0; arm < Arms; ++arm) {
        if (setup.stick[arm]) lengths.push_back(solver.Settings().stickLengths[static_cast<std::size_t>(arm)]);
    }
    return RandomPlay(solver, bombs, setup.groupMass, lengths, rules.maxExactStates);
}

DrawFigures Evaluate(const LevelSolver& solver, const DifficultyRules& rules, const LevelData& level, RandomPlay& play) {
    DrawFigures figures;
    const Setup setup = SetupOf(solver, level);
    if (!setup.valid) return figures;
    const LevelSolution solution = solver.Solve(level);
    if (!solution.Solvable()) return figures;

    RandomPlay::Start start;
    const auto& lengths = solver.Settings().stickLengths;
    for (int arm = 0; arm < Arms; ++arm) {
        (arm < 3 ? start.left : start.right) += BalanceRule::Moment(std::abs(lengths[static_cast<std::size_t>(arm)]), setup.mass[arm]);
    }
    // The group numbers here must mean the same as in the groupMass that PlayOf gave to `play`.
    // They do, because draws differ only in their disbalance entries, and the groups come from
    // level.spheres in its stored order.
    for (std::size_t g = 0; g < setup.groupMass.size(); ++g) start.waiting[g] = setup.count[g];
    // When the exact calculation gives up, sampling with a fixed seed takes over, and monteCarlo
    // records that the shares are estimates.
    if (!play.Exact(start, figures.play)) {
        figures.play = play.Sampled(start, rules.monteCarloPlays, rules.seed);
        figures.monteCarlo = true;
    }
    figures.solvable = true;
    figures.fewest = static_cast<int>(solution.drags.size());
    const LevelSolution placed = solver.Solve(level, true);
    // Set when the solve with the extra flag finds no win or needs more drags than the plain one,
    // for example 5 against 4.
    figures.moveShortcut = !placed.Solvable() || placed.drags.size() > solution.drags.size();

    PlayPosition position;
    std::string problem;
    solver.StartPosition(level, position, problem);
    std::vector<EndPosition> ends;
    figures.complete = solver.WinningPositions(position, ends);
    figures.solutions = static_cast<long>(ends.size());
    const BombTurns bombs(solver.Settings(), level.bombPositions);
    // Starts as true only if there is a winning position at all; after that, one position without
    // stacking is enough to clear it.
    figures.stackingNeeded = !ends.empty();
    double natural = 0;
    for (const auto& end : ends) {
        bool stacks = false;
        for (int slot = 0; slot < LevelData::SlotCount; ++slot) {
            const auto height = end[static_cast<std::size_t>(slot)].size();
            // A stack counts only if the player added to it: growing from 1 to 2 does, while 2
            // spheres that were there from the start do not.
            stacks = stacks || (height > 1 && height > position.stacks[static_cast<std::size_t>(slot)].size());
        }
        figures.stackingNeeded = figures.stackingNeeded && stacks;
        if (!level.bombPositions.empty()) natural += NaturalBombShare(solver, bombs, position, end);
    }
    // Every winning position weighs the same in this mean, however many orders lead to it.
    figures.naturalBombShare = ends.empty() ? 0 : natural / static_cast<double>(ends.size());
    return figures;
}

// Every level a build can produce, with how likely it is: the ordered draws of the random
// disbalance (a kind and a free slot per entry, all equally likely), or the level itself.
std::vector<std::pair<LevelData, double>> DrawsOf(const LevelData& level, const DifficultyRules& rules,
                                                  bool& sampled) {
    sampled = false;
    const auto candidates = level.DisbalanceCandidates();
    const std::size_t n = level.disbalancedSpheres.size();
    const bool random = level.disbalanced && level.randomDisbalance && n > 0 && !level.spheres.empty() &&
                        n <= candidates.size();
    if (!random) return {{level, 1.0}};
    double ordered = 1;
    for (std::size_t i = 0; i < n; ++i) {
        // Three kinds, five candidate slots and two entries give (3*5) * (3*4) = 180 ordered
        // draws. The test above ensures n is not larger than the candidate list, so the
        // subtraction can't wrap round.
        ordered *= static_cast<double>(level.spheres.size()) * static_cast<double>(candidates.size() - i);
    }
    std::map<std::vector<std::pair<int, std::string>>, double> weights;  // sorted entries to their share
    // Draws that differ only in the order of their entries are one level, and their weights add
    // up: of 180 ordered draws, A on slot 0 with B on slot 4 comes up twice and gets 2/180.
    auto add = [&](const std::vector<std::pair<int, std::string>>& entries, double weight) {
        auto sorted = entries;
        std::sort(sorted.begin(), sorted.end());
        weights[sorted] += weight;
    };
    if (ordered <= static_cast<double>(rules.maxExactDraws)) {
        std::vector<std::pair<int, std::string>> chosen;
        std::vector<bool> used(candidates.size(), false);
        // The lambda is passed to itself as `self` because it can't refer to its own name while it
        // is being defined.
        auto walk = [&](auto&& self, std::size_t at) -> void {
            // Every ordered draw ends here exactly once, so the weights add up to 1.
            if (at == n) return add(chosen, 1.0 / ordered);
            for (const auto& kind : level.spheres) {
                for (std::size_t c = 0; c < candidates.size(); ++c) {
                    if (used[c]) continue;
                    used[c] = true;
                    chosen.push_back({candidates[c], kind.ballTemplate});
                    self(self, at + 1);
                    chosen.pop_back();
                    used[c] = false;
                }
            }
        };
        walk(walk, 0);
    } else {
        sampled = true;
        // A local generator with a fixed seed repeats the same draws on every run and leaves the
        // platform's random source alone.
        std::mt19937 random(rules.seed);
        for (int d = 0; d < rules.sampledDraws; ++d) {
            std::vector<std::pair<int, std::string>> chosen;
            std::vector<int> free = candidates;
            for (std::size_t i = 0; i < n; ++i) {
                const auto& kind = level.spheres[random() % level.spheres.size()].ballTemplate;
                const std::size_t c = random() % free.size();
                chosen.push_back({free[c], kind});
                // Taking the slot out of this draw's own copy keeps a later entry from landing on
                // it again.
                free.erase(free.begin() + static_cast<std::ptrdiff_t>(c));
            }
            // A level drawn more than once collects its share each time: 5 hits in 2000 draws make
            // 0.0025.
            add(chosen, 1.0 / rules.sampledDraws);
        }
    }
    std::vector<std::pair<LevelData, double>> draws;
    for (const auto& [entries, weight] : weights) {
        LevelData drawn = level;
        // The pairs hold the slot first for sorting, while the level's entry takes the template
        // first, hence the swap.
        for (std::size_t i = 0; i < n; ++i) drawn.disbalancedSpheres[i] = {entries[i].second, entries[i].first};
        draws.push_back({std::move(drawn), weight});
    }
    return draws;
}
}  // namespace

LevelDifficulty::LevelDifficulty(const LevelSolver& solver, DifficultyRules rules, PersonRules person)
    : _solver(solver), _rules(rules), _person(solver, person) {}

// The text is fixed and not built from the person rules, so a change to the scoring has to be
// repeated here by hand.
const char* LevelDifficulty::ScoreFormula() {
    return "score = the modelled player's drags to the win + 2 per restart + 1 more per bomb set off (PersonModel)";
}

DifficultyFigures LevelDifficulty::Measure(const LevelData& level, int id) const {
    DifficultyFigures figures;
    figures.id = id;
    figures.uid = level.uid;
    const auto draws = DrawsOf(level, _rules, figures.drawsSampled);
    figures.draws = draws.size();
    figures.solvable = true;
    figures.stackingNeeded = true;
    const BombTurns bombs(_solver.Settings(), level.bombPositions);
    RandomPlay play = PlayOf(_solver, bombs, SetupOf(_solver, level), _rules);
    // The modelled player's games are shared out over the draws by their weight.
    const int plays = _person.Rules().plays;
    for (const auto& [drawn, weight] : draws) {
        const DrawFigures one = Evaluate(_solver, _rules, drawn, play);
        if (!one.solvable) {
            figures.solvable = false;
            figures.stackingNeeded = false;
            // The draw's weight is missing from the sums from here on, so for an unsolvable level
            // the weighted figures cover only its solvable draws.
            continue;
        }
        figures.fewest = figures.fewest < 0 ? one.fewest : std::min(figures.fewest, one.fewest);
        figures.most = std::max(figures.most, one.fewest);
        // The weights turn the sum into a mean: 4 drags at weight 0.25 and 6 at 0.75 give 5.5.
        figures.meanFewest += weight * one.fewest;
        figures.moveShortcut = figures.moveShortcut || one.moveShortcut;
        figures.solutions += weight * static_cast<double>(one.solutions);
        figures.solutionsComplete = figures.solutionsComplete && one.complete;
        figures.naturalBombShare += weight * one.naturalBombShare;
        figures.winShare += weight * one.play.win;
        figures.bombShare += weight * one.play.bomb;
        figures.stackingNeeded = figures.stackingNeeded && one.stackingNeeded;
        figures.monteCarlo = figures.monteCarlo || one.monteCarlo;
        PlayPosition position;
        std::string problem;
        _solver.StartPosition(drawn, position, problem);
        // With 400 plays, a draw of weight 0.25 gets 100 games; one of weight 0.01 would get 4 and
        // is raised to 8. Many light draws can therefore take the total above `plays`.
        const int games = std::max(8, static_cast<int>(std::lround(plays * weight)));
        const PersonFigures person = _person.Play(position, games);
        if (position.bombs.empty()) {
            figures.bombFreeScore += weight * person.score;
        } else {
            // The same position is played again without its bombs, so the gap between score and
            // bombFreeScore shows what the bombs add. A draw that has none uses its one run for
            // both.
            position.bombs.clear();
            figures.bombFreeScore += weight * _person.Play(position, games).score;
        }
        figures.person.drags += weight * person.drags;
        figures.person.restarts += weight * person.restarts;
        figures.person.losses += weight * person.losses;
        figures.person.firstTry += weight * person.firstTry;
        figures.person.score += weight * person.score;
    }
    // Solvable draws may already have set these, so they are put back to the "no range" value once
    // any draw has failed.
    if (!figures.solvable) figures.fewest = figures.most = -1;
    figures.score = figures.solvable ? figures.person.score : 0.0;
    if (!figures.solvable) figures.bombFreeScore = 0.0;
    return figures;
}

std::vector<DifficultyFigures> LevelDifficulty::MeasureAll(const std::vector<LevelData>& levels) const {
    std::vector<DifficultyFigures> all;
    for (std::size_t i = 0; i < levels.size(); ++i) all.push_back(Measure(levels[i], static_cast<int>(i)));
    return all;
}

}  // namespace Controllers
