#include "levels/LevelSolver.h"

#include "levels/BombTurns.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <unordered_set>
#include <utility>

namespace Controllers {
namespace {
constexpr int Arms = 6;          // plank sticks, by index: slots 0, 1, 2, 4, 5, 6
constexpr int MaxGroups = 8;     // distinct masses in the row
constexpr int MaxSpheres = 15;   // on the whole level: a stack height fits in four bits
constexpr int MaxSlotMass = 255;

struct RowSphere {
    int rowIndex = 0;
    std::string ballTemplate;
    int mass = 0;
    int group = 0;
};

struct Node {
    std::array<std::uint8_t, Arms> mass{};
    std::array<std::uint8_t, Arms> height{};
    std::array<std::uint8_t, MaxGroups> waiting{};  // spheres still in the row, per mass
    int parent = -1;
    int depth = 0;
    std::int8_t group = -1, arm = -1;
    std::int8_t step = 0;  // signed tilt step: +k left-heavy, -k right-heavy
};

struct Key {
    std::uint64_t a = 0, b = 0;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    std::size_t operator()(const Key& k) const {
        std::uint64_t h = k.a * 0x9E3779B97F4A7C15ull;
        h ^= k.b + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
        return static_cast<std::size_t>(h);
    }
};

// The order within a stack does not matter to the balance or to later moves, only its mass and
// how many spheres it holds (a stack can be topped; a tall one may not be).
Key KeyOf(const Node& node) {
    Key key;
    for (int i = 0; i < Arms; ++i) {
        key.a |= static_cast<std::uint64_t>(node.mass[i]) << (8 * i);
        key.b |= static_cast<std::uint64_t>(node.height[i]) << (4 * i);
    }
    for (int g = 0; g < MaxGroups; ++g) key.b |= static_cast<std::uint64_t>(node.waiting[g]) << (24 + 4 * g);
    return key;
}

int ArmOfSlot(int slot) { return slot < Configs::LevelData::PivotSlot ? slot : slot - 1; }

int SignedStep(const BalanceVerdict& verdict) { return BombTurns::SignedStep(verdict); }

std::pair<int, int> Sums(const SolverSettings& settings, const std::array<std::uint8_t, Arms>& mass) {
    int left = 0, right = 0;
    for (int i = 0; i < 3; ++i) left -= BalanceRule::Moment(settings.stickLengths[i], mass[i]);
    for (int i = 3; i < Arms; ++i) right += BalanceRule::Moment(settings.stickLengths[i], mass[i]);
    return {left, right};
}

struct Search {
    const SolverSettings& settings;
    const Configs::LevelData& level;
    const BombTurns* bombs;  // none: bombs ignored
    int groups = 0;
    std::vector<int> groupMass;

    // Breadth-first: returns the index of a winning node in nodes, or -1.
    int Run(const Node& start, std::vector<Node>& nodes) const {
        nodes.assign(1, start);
        std::unordered_set<Key, KeyHash> seen;
        seen.insert(KeyOf(start));
        for (std::size_t at = 0; at < nodes.size(); ++at) {
            const Node from = nodes[at];  // a copy: pushing moves the nodes
            for (int g = 0; g < groups; ++g) {
                if (from.waiting[g] == 0) continue;
                for (int arm = 0; arm < Arms; ++arm) {
                    const int slot = LevelSolver::SlotOfIndex(arm);
                    if (from.height[arm] == 0 && !level.StickActive(slot)) continue;
                    if (settings.maxStackHeight > 0 && from.height[arm] >= settings.maxStackHeight) continue;
                    Node next = from;
                    next.mass[arm] = static_cast<std::uint8_t>(next.mass[arm] + groupMass[g]);
                    next.height[arm] += 1;
                    next.waiting[g] -= 1;
                    next.parent = static_cast<int>(at);
                    next.depth = from.depth + 1;
                    next.group = static_cast<std::int8_t>(g);
                    next.arm = static_cast<std::int8_t>(arm);
                    const auto [left, right] = Sums(settings, next.mass);
                    const BalanceVerdict verdict = BalanceRule::Judge(static_cast<float>(left),
                                                                      static_cast<float>(right), settings.tilt);
                    next.step = static_cast<std::int8_t>(SignedStep(verdict));
                    if (bombs && bombs->Touched(from.step, next.step)) continue;
                    if (!verdict.win && !seen.insert(KeyOf(next)).second) continue;
                    nodes.push_back(next);
                    if (verdict.win) return static_cast<int>(nodes.size()) - 1;
                }
            }
        }
        return -1;
    }
};

// The tilt steps the plank may pass while the disbalance spheres glue: they land in any order
// among those at one height, a stacked one only after the one below it.
std::pair<int, int> StartRange(const SolverSettings& settings, const std::vector<std::pair<int, int>>& landed,
                               const std::vector<Configs::DisbalancePlacement>& placed) {
    int lo = 0, hi = 0;
    const std::size_t n = landed.size();
    const std::size_t subsets = n <= 12 ? (std::size_t{1} << n) : n + 1;
    for (std::size_t mask = 0; mask < subsets; ++mask) {
        std::array<std::uint8_t, Arms> mass{};
        bool grounded = true;
        for (std::size_t i = 0; i < n && grounded; ++i) {
            const bool in = n <= 12 ? ((mask >> i) & 1u) != 0 : i < mask;
            if (!in) continue;
            // Everything below this sphere on its slot must have landed first.
            for (std::size_t j = 0; j < n; ++j) {
                const bool below = placed[j].slot == placed[i].slot && placed[j].height < placed[i].height;
                const bool jIn = n <= 12 ? ((mask >> j) & 1u) != 0 : j < mask;
                if (below && !jIn) grounded = false;
            }
            mass[landed[i].first] = static_cast<std::uint8_t>(mass[landed[i].first] + landed[i].second);
        }
        if (!grounded) continue;
        const auto [left, right] = Sums(settings, mass);
        const int step = SignedStep(BalanceRule::Judge(static_cast<float>(left), static_cast<float>(right),
                                                       settings.tilt));
        lo = std::min(lo, step);
        hi = std::max(hi, step);
    }
    return {lo, hi};
}
}  // namespace

LevelSolver::LevelSolver(SolverSettings settings, std::map<std::string, int> masses)
    : _settings(settings), _masses(std::move(masses)) {}

BalanceVerdict LevelSolver::Tilt(int left, int right) const {
    return BalanceRule::Judge(static_cast<float>(left), static_cast<float>(right), _settings.tilt);
}

LevelSolution LevelSolver::Solve(const Configs::LevelData& level) const {
    LevelSolution solution;
    auto invalid = [&](const std::string& problem) {
        solution.status = SolveStatus::InvalidLevel;
        solution.problem = problem;
        return solution;
    };
    for (const auto& [name, mass] : _masses) {
        if (mass < 0) return invalid("sphere template \"" + name + "\" has a negative mass");
    }
    auto massOf = [&](const std::string& name, int& mass) {
        auto it = _masses.find(name);
        if (it == _masses.end()) return false;
        mass = it->second;
        return true;
    };

    // The row as level building lays it out.
    std::vector<RowSphere> row;
    std::vector<int> groupMass;
    for (const auto& entry : level.spheres) {
        int mass = 0;
        if (entry.ballAmount > 0 && !massOf(entry.ballTemplate, mass)) {
            return invalid("unknown sphere template \"" + entry.ballTemplate + "\"");
        }
        if (entry.ballAmount > MaxSpheres - static_cast<int>(row.size())) {
            return invalid("too many spheres on the level to search");
        }
        for (int i = 0; i < entry.ballAmount; ++i) {
            auto at = std::find(groupMass.begin(), groupMass.end(), mass);
            if (at == groupMass.end()) at = groupMass.insert(groupMass.end(), mass);
            row.push_back({static_cast<int>(row.size()), entry.ballTemplate, mass,
                           static_cast<int>(at - groupMass.begin())});
        }
    }
    if (groupMass.size() > static_cast<std::size_t>(MaxGroups)) return invalid("too many sphere masses to search");

    Node start;
    int total = 0;
    for (const auto& sphere : row) {
        start.waiting[sphere.group] += 1;
        total += sphere.mass;
    }

    // The disbalance spheres that find a stick: one over a hidden stick falls past the plank.
    std::vector<std::pair<int, int>> landed;  // arm, mass
    std::vector<Configs::DisbalancePlacement> placed;
    if (level.disbalanced) {
        for (const auto& p : level.DisbalancePlacements()) {
            if (!p.stickActive) continue;
            int mass = 0;
            if (!massOf(p.ballTemplate, mass)) return invalid("unknown sphere template \"" + p.ballTemplate + "\"");
            landed.push_back({ArmOfSlot(p.slot), mass});
            placed.push_back(p);
            total += mass;
        }
    }
    if (row.size() + landed.size() > static_cast<std::size_t>(MaxSpheres)) {
        return invalid("too many spheres on the level to search");
    }
    if (total > MaxSlotMass) return invalid("too much mass on the level to search");
    for (const auto& [arm, mass] : landed) {
        start.mass[arm] = static_cast<std::uint8_t>(start.mass[arm] + mass);
        start.height[arm] += 1;
    }

    const auto [startLeft, startRight] = Sums(_settings, start.mass);
    solution.startLeft = startLeft;
    solution.startRight = startRight;
    solution.start = Tilt(startLeft, startRight);
    start.step = static_cast<std::int8_t>(SignedStep(solution.start));

    const BombTurns bombs(_settings, level.bombPositions);
    const auto [lo, hi] = StartRange(_settings, landed, placed);
    const int touched = bombs.FirstTouched(lo, hi);
    if (touched >= 0) {
        solution.status = SolveStatus::BombTouchedAtStart;
        solution.problem = "bomb " + std::to_string(touched) + " touches the plank before the player moves";
        return solution;
    }
    if (solution.start.win) {
        solution.status = SolveStatus::WonAtStart;
        solution.problem = "the disbalance alone wins the level";
        return solution;
    }

    Search search{_settings, level, &bombs, static_cast<int>(groupMass.size()), groupMass};
    std::vector<Node> nodes;
    const int win = search.Run(start, nodes);
    solution.states = nodes.size();
    if (win < 0) {
        solution.status = SolveStatus::Unsolvable;
        std::vector<Node> free;
        search.bombs = nullptr;
        solution.problem = !level.bombPositions.empty() && search.Run(start, free) >= 0
                               ? "every winning sequence touches a bomb"
                               : "no placement of the spheres balances the plank";
        return solution;
    }

    std::vector<int> path;
    for (int at = win; nodes[at].parent >= 0; at = nodes[at].parent) path.push_back(at);
    std::reverse(path.begin(), path.end());
    std::vector<int> used(groupMass.size(), 0);
    for (int at : path) {
        const Node& node = nodes[at];
        const Node& before = nodes[node.parent];
        // The k-th placement of a mass takes the k-th sphere of that mass in the row.
        int seen = 0;
        const RowSphere* sphere = nullptr;
        for (const auto& candidate : row) {
            if (candidate.group == node.group && seen++ == used[node.group]) {
                sphere = &candidate;
                break;
            }
        }
        used[node.group] += 1;
        const auto [left, right] = Sums(_settings, node.mass);
        solution.placements.push_back({sphere->rowIndex, sphere->ballTemplate, sphere->mass,
                                       SlotOfIndex(node.arm), before.height[node.arm], left, right,
                                       Tilt(left, right)});
    }
    solution.status = SolveStatus::Solved;
    return solution;
}

}  // namespace Controllers
