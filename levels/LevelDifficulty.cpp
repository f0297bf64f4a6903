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
constexpr int Arms = 6;
constexpr int MaxGroups = 8;
constexpr int MaxSpheres = 15;

// One level as the placements see it: the row by mass, the plank after the disbalance has
// landed, and which turns touch a bomb.
struct Setup {
    bool valid = false;
    std::vector<int> groupMass;
    std::array<int, MaxGroups> count{};
    std::array<int, Arms> mass{}, height{};
    std::array<bool, Arms> stick{};  // the arm's plank stick is shown
    int spheres = 0;
};

// The arms' sums, verdicts and bomb turns for one level.
class Plank {
public:
    Plank(const LevelSolver& solver, const LevelData& level)
        : _solver(solver), _bombs(solver.Settings(), level.bombPositions), _hasBombs(!level.bombPositions.empty()) {}

    template <typename Masses>
    BalanceVerdict Judge(const Masses& mass) const {
        const auto& lengths = _solver.Settings().stickLengths;
        int left = 0, right = 0;
        for (int i = 0; i < 3; ++i) left -= BalanceRule::Moment(lengths[i], mass[i]);
        for (int i = 3; i < Arms; ++i) right += BalanceRule::Moment(lengths[i], mass[i]);
        return _solver.Tilt(left, right);
    }
    template <typename Masses>
    int Step(const Masses& mass) const { return BombTurns::SignedStep(Judge(mass)); }
    bool Touched(int from, int to) const { return _hasBombs && _bombs.Touched(from, to); }
    bool HasBombs() const { return _hasBombs; }
    BalanceVerdict Tilt(int left, int right) const { return _solver.Tilt(left, right); }
    int MaxHeight() const { return _solver.Settings().maxStackHeight; }
    int Length(int arm) const { return _solver.Settings().stickLengths[static_cast<std::size_t>(arm)]; }

private:
    const LevelSolver& _solver;
    BombTurns _bombs;
    bool _hasBombs;
};

Setup SetupOf(const LevelSolver& solver, const LevelData& level) {
    Setup setup;
    const auto& masses = solver.Masses();
    for (const auto& entry : level.spheres) {
        if (entry.ballAmount <= 0) continue;
        auto it = masses.find(entry.ballTemplate);
        if (it == masses.end()) return setup;
        auto at = std::find(setup.groupMass.begin(), setup.groupMass.end(), it->second);
        if (at == setup.groupMass.end()) {
            if (setup.groupMass.size() == MaxGroups) return setup;
            at = setup.groupMass.insert(setup.groupMass.end(), it->second);
        }
        setup.count[static_cast<std::size_t>(at - setup.groupMass.begin())] += entry.ballAmount;
        setup.spheres += entry.ballAmount;
    }
    int placed = 0;
    if (level.disbalanced) {
        for (const auto& p : level.DisbalancePlacements()) {
            if (!p.stickActive) continue;
            auto it = masses.find(p.ballTemplate);
            if (it == masses.end()) return setup;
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
    setup.valid = setup.spheres > 0 && setup.spheres + placed <= MaxSpheres && total <= 255;
    return setup;
}

// The distinct winning placements: which spheres (by mass) end on which arm, whatever the order
// they went there in, with no earlier placement already winning and some order of placing them
// missing every bomb. Stacks stay within the solver's height limit.
class Placements {
public:
    Placements(const Plank& plank, const Setup& setup) : _plank(plank), _setup(setup) {}

    void Run() {
        _mass = _setup.mass;
        for (int arm = 0; arm < Arms; ++arm) _moment[arm] = std::abs(_plank.Length(arm));
        _sum = {0, 0};
        for (int arm = 0; arm < Arms; ++arm) _sum[arm < 3 ? 0 : 1] += _moment[arm] * _mass[arm];
        _start = _sum;
        _height = _setup.height;
        // How much turning moment the spheres of the groups from g on could still add to one arm.
        _most = *std::max_element(_moment.begin(), _moment.end());
        _within.assign(_setup.groupMass.size() + 1, 0);
        for (std::size_t g = _setup.groupMass.size(); g-- > 0;)
            _within[g] = _within[g + 1] + _most * _setup.groupMass[g] * _setup.count[g];
        Group(0);
    }

    long count = 0;
    int fewest = -1;
    bool allStack = true;

private:
    void Group(std::size_t g) {
        if (g == _setup.groupMass.size()) return Leaf();
        Distribute(g, 0, _setup.count[g]);
    }
    // Hands the `left` spheres of group g out over the arms from `arm` on (the rest stay in the row).
    void Distribute(std::size_t g, int arm, int left) {
        // No way left to even the arms out: nothing below this branch wins.
        if (std::abs(_sum[0] - _sum[1]) > _within[g + 1] + left * _most * _setup.groupMass[g]) return;
        if (arm == Arms || left == 0) return Group(g + 1);
        Distribute(g, arm + 1, left);
        const int limit = _plank.MaxHeight() > 0 ? _plank.MaxHeight() : MaxSpheres;
        if (_height[arm] == 0 && !_setup.stick[arm]) return;
        int put = 0;
        while (put < left && _height[arm] < limit) {
            ++put;
            _mass[arm] += _setup.groupMass[g];
            _sum[arm < 3 ? 0 : 1] += _moment[arm] * _setup.groupMass[g];
            _height[arm] += 1;
            _placed.push_back({arm, _setup.groupMass[g]});
            Distribute(g, arm + 1, left - put);
        }
        _mass[arm] -= put * _setup.groupMass[g];
        _sum[arm < 3 ? 0 : 1] -= _moment[arm] * put * _setup.groupMass[g];
        _height[arm] -= put;
        _placed.resize(_placed.size() - static_cast<std::size_t>(put));
    }
    void Leaf() {
        // Won: both arms loaded and equal (the running sums spare a verdict per leaf).
        if (_placed.empty() || _sum[0] != _sum[1] || _sum[0] == 0 || !_plank.Judge(_mass).win || !Reachable()) return;
        ++count;
        const int n = static_cast<int>(_placed.size());
        fewest = fewest < 0 ? n : std::min(fewest, n);
        bool stacks = false;
        for (int arm = 0; arm < Arms; ++arm) stacks = stacks || (_height[arm] > 1 && _height[arm] > _setup.height[arm]);
        allStack = allStack && stacks;
    }
    // Some order of the placed spheres reaches the win with no earlier win and no bomb touched:
    // over the subsets of the placed spheres, each reached from a smaller one by one placement.
    bool Reachable() {
        const std::size_t n = _placed.size();
        const std::size_t full = (std::size_t{1} << n) - 1;
        _left.resize(full + 1);
        _right.resize(full + 1);
        _step.assign(full + 1, 0);
        _won.assign(full + 1, 0);
        _reach.assign(full + 1, 0);
        _left[0] = _start[0];
        _right[0] = _start[1];
        for (std::size_t s = 1; s <= full; ++s) {
            const std::size_t before = s & (s - 1);  // without its lowest sphere
            const auto& [arm, mass] = _placed[static_cast<std::size_t>(__builtin_ctzll(s))];
            _left[s] = _left[before] + (arm < 3 ? _moment[arm] * mass : 0);
            _right[s] = _right[before] + (arm < 3 ? 0 : _moment[arm] * mass);
            _won[s] = _left[s] == _right[s] && _left[s] > 0;
            if (_plank.HasBombs()) _step[s] = BombTurns::SignedStep(_plank.Tilt(_left[s], _right[s]));
        }
        if (_plank.HasBombs()) _step[0] = BombTurns::SignedStep(_plank.Tilt(_left[0], _right[0]));
        _reach[0] = 1;
        for (std::size_t s = 1; s <= full; ++s) {
            for (std::size_t i = 0; i < n && !_reach[s]; ++i) {
                const std::size_t before = s & ~(std::size_t{1} << i);
                if (!((s >> i) & 1u) || !_reach[before] || (before != 0 && _won[before])) continue;
                _reach[s] = !_plank.Touched(_step[before], _step[s]);
            }
        }
        return _reach[full];
    }

    const Plank& _plank;
    const Setup& _setup;
    std::array<int, Arms> _mass{}, _height{}, _moment{};
    std::array<int, 2> _sum{};  // the left and the right arm's turning moments
    std::vector<int> _within;
    int _most = 0;  // the longest lever
    std::array<int, 2> _start{};        // the sums before the player's first move
    std::vector<int> _left, _right;     // per subset of the placed spheres
    std::vector<std::pair<int, int>> _placed;  // arm, mass
    std::vector<int> _step;
    std::vector<std::uint8_t> _won, _reach;
};

struct DrawFigures {
    bool solvable = false;
    int fewest = -1;
    long solutions = 0;
    RandomPlay::Outcome play;
    bool stackingNeeded = false;
    bool monteCarlo = false;
};

// Random play over the shown arms of a level (the same for all its draws).
RandomPlay PlayOf(const LevelSolver& solver, const BombTurns& bombs, const Setup& setup, const DifficultyRules& rules) {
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
    const Plank plank(solver, level);
    if (plank.Judge(setup.mass).win) return figures;

    RandomPlay::Start start;
    const auto& lengths = solver.Settings().stickLengths;
    for (int arm = 0; arm < Arms; ++arm) {
        (arm < 3 ? start.left : start.right) += BalanceRule::Moment(std::abs(lengths[static_cast<std::size_t>(arm)]), setup.mass[arm]);
    }
    for (std::size_t g = 0; g < setup.groupMass.size(); ++g) start.waiting[g] = setup.count[g];
    if (!play.Exact(start, figures.play)) {
        figures.play = play.Sampled(start, rules.monteCarloPlays, rules.seed);
        figures.monteCarlo = true;
    }
    Placements placements(plank, setup);
    placements.Run();
    figures.solutions = placements.count;
    figures.fewest = placements.fewest;
    figures.solvable = placements.count > 0;
    figures.stackingNeeded = figures.solvable && placements.allStack;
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
        ordered *= static_cast<double>(level.spheres.size()) * static_cast<double>(candidates.size() - i);
    }
    std::map<std::vector<std::pair<int, std::string>>, double> weights;  // sorted entries to their share
    auto add = [&](const std::vector<std::pair<int, std::string>>& entries, double weight) {
        auto sorted = entries;
        std::sort(sorted.begin(), sorted.end());
        weights[sorted] += weight;
    };
    if (ordered <= static_cast<double>(rules.maxExactDraws)) {
        std::vector<std::pair<int, std::string>> chosen;
        std::vector<bool> used(candidates.size(), false);
        auto walk = [&](auto&& self, std::size_t at) -> void {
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
        std::mt19937 random(rules.seed);
        for (int d = 0; d < rules.sampledDraws; ++d) {
            std::vector<std::pair<int, std::string>> chosen;
            std::vector<int> free = candidates;
            for (std::size_t i = 0; i < n; ++i) {
                const auto& kind = level.spheres[random() % level.spheres.size()].ballTemplate;
                const std::size_t c = random() % free.size();
                chosen.push_back({free[c], kind});
                free.erase(free.begin() + static_cast<std::ptrdiff_t>(c));
            }
            add(chosen, 1.0 / rules.sampledDraws);
        }
    }
    std::vector<std::pair<LevelData, double>> draws;
    for (const auto& [entries, weight] : weights) {
        LevelData drawn = level;
        for (std::size_t i = 0; i < n; ++i) drawn.disbalancedSpheres[i] = {entries[i].second, entries[i].first};
        draws.push_back({std::move(drawn), weight});
    }
    return draws;
}
}  // namespace

LevelDifficulty::LevelDifficulty(const LevelSolver& solver, DifficultyRules rules) : _solver(solver), _rules(rules) {}

double LevelDifficulty::Score(double meanFewest, double solutions, double winShare, double bombShare) {
    const double win = std::max(winShare, 1e-6);
    const double score = 25.0 * std::log10(1.0 / win) + 5.0 * (meanFewest - 2.0) + 20.0 * bombShare -
                         5.0 * std::log10(std::max(solutions, 1.0));
    return std::max(score, 0.0);
}

const char* LevelDifficulty::ScoreFormula() {
    return "score = 25 log10(1/win) + 5 (fewest - 2) + 20 bomb - 5 log10(solutions), at least 0";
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
    for (const auto& [drawn, weight] : draws) {
        const DrawFigures one = Evaluate(_solver, _rules, drawn, play);
        if (!one.solvable) {
            figures.solvable = false;
            figures.stackingNeeded = false;
            continue;
        }
        figures.fewest = figures.fewest < 0 ? one.fewest : std::min(figures.fewest, one.fewest);
        figures.most = std::max(figures.most, one.fewest);
        figures.meanFewest += weight * one.fewest;
        figures.solutions += weight * static_cast<double>(one.solutions);
        figures.winShare += weight * one.play.win;
        figures.bombShare += weight * one.play.bomb;
        figures.stackingNeeded = figures.stackingNeeded && one.stackingNeeded;
        figures.monteCarlo = figures.monteCarlo || one.monteCarlo;
    }
    if (!figures.solvable) figures.fewest = figures.most = -1;
    figures.score = figures.solvable ? Score(figures.meanFewest, figures.solutions, figures.winShare, figures.bombShare)
                                     : 0.0;
    return figures;
}

std::vector<DifficultyFigures> LevelDifficulty::MeasureAll(const std::vector<LevelData>& levels) const {
    std::vector<DifficultyFigures> all;
    for (std::size_t i = 0; i < levels.size(); ++i) all.push_back(Measure(levels[i], static_cast<int>(i)));
    return all;
}

}  // namespace Controllers
