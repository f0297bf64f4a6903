/*
 * Turns a level into a play position and looks for the drags that win from it, or for the end
 * positions that win. Solve builds the position with StartPosition, checks the tilts the plank may
 * pass while the disbalance lands, and hands over to SolveFrom, which also serves positions in
 * mid-play through FirstDrag. The searches work on groups of equal mass and on arm indexes that
 * leave out the pivot slot, so results are translated back to slots and single spheres before they
 * leave. No call changes the solver: settings and masses are fixed at construction, and each query
 * builds its own search.
 */
#include "levels/LevelSolver.h"

#include <algorithm>
#include <utility>

#include "levels/BombTurns.h"
#include "levels/DragSearch.h"
#include "levels/EndPositions.h"

namespace Controllers {
namespace {
using Arms = std::array<int, DragSearch::Arms>;

int SignedStep(const BalanceVerdict& verdict) { return BombTurns::SignedStep(verdict); }

// The first three arms are subtracted and the others added, so a left arm whose moment is negative
// still adds a positive amount to the left sum. Tilt expects its two arguments in this form.
std::pair<int, int> Sums(const SolverSettings& settings, const Arms& mass) {
    int left = 0, right = 0;
    for (int i = 0; i < 3; ++i) left -= BalanceRule::Moment(settings.stickLengths[i], mass[i]);
    for (int i = 3; i < DragSearch::Arms; ++i) right += BalanceRule::Moment(settings.stickLengths[i], mass[i]);
    return {left, right};
}

// The tilt steps the plank may pass while the disbalance spheres glue: they land in any order
// among those at one height, a stacked one only after the one below it.
std::pair<int, int> StartRange(const LevelSolver& solver, const std::vector<Configs::DisbalancePlacement>& placed,
                               const std::vector<int>& masses) {
    // Both ends start at step 0, so the range contains 0 whatever the spheres do. If one sphere
    // alone gives step -2, another alone gives 3 and both together give 1, the result is {-2, 3}.
    int lo = 0, hi = 0;
    const std::size_t n = placed.size();
    // Up to 12 spheres each subset is tried, at most 4096 of them. Above that only the prefixes of
    // the list are tried: 13 spheres give 14 cases instead of 8192.
    const bool exhaustive = n <= 12;
    const std::size_t subsets = exhaustive ? (std::size_t{1} << n) : n + 1;
    for (std::size_t mask = 0; mask < subsets; ++mask) {
        // The loop variable has two readings: a bit set of landed spheres in the exhaustive case,
        // otherwise the number of spheres landed from the front of the list.
        auto in = [&](std::size_t i) { return exhaustive ? ((mask >> i) & 1u) != 0 : i < mask; };
        Arms mass{};
        bool grounded = true;
        for (std::size_t i = 0; i < n && grounded; ++i) {
            if (!in(i)) continue;
            // Everything below this sphere on its slot must have landed first.
            for (std::size_t j = 0; j < n; ++j) {
                // Only a lower sphere on the same slot is required; spheres at equal height or on
                // other slots do not wait for each other.
                if (placed[j].slot == placed[i].slot && placed[j].height < placed[i].height && !in(j)) grounded = false;
            }
            mass[static_cast<std::size_t>(LevelSolver::IndexOfSlot(placed[i].slot))] += masses[i];
        }
        // A subset with a sphere hanging over a gap cannot occur, and its mass sums are incomplete
        // because the loop stopped early, so it must not reach the range.
        if (!grounded) continue;
        const auto [left, right] = Sums(solver.Settings(), mass);
        const int step = SignedStep(solver.Tilt(left, right));
        lo = std::min(lo, step);
        hi = std::max(hi, step);
    }
    return {lo, hi};
}

// The drags of a search path, played on a copy of the position so that each names the very
// sphere it moves: a placement takes the first waiting sphere of its mass in the row.
std::vector<Drag> DragsOf(const LevelSolver& solver, const std::vector<DragSearch::Node>& nodes, int win,
                          const DragSearch::Setup& setup, PlayPosition position) {
    // Parent links lead from the win back to the root, hence the reversal below. The root has a
    // negative parent and stays out of the path, since no drag led to it.
    std::vector<int> path;
    for (int at = win; nodes[static_cast<std::size_t>(at)].parent >= 0; at = nodes[static_cast<std::size_t>(at)].parent)
        path.push_back(at);
    std::reverse(path.begin(), path.end());
    std::vector<Drag> drags;
    for (int at : path) {
        const auto& node = nodes[static_cast<std::size_t>(at)];
        Drag drag;
        drag.kind = node.kind;
        drag.mass = setup.groupMass[static_cast<std::size_t>(node.group)];
        PositionSphere sphere;
        if (node.from < 0) {
            // The result is used unchecked, so the row must still hold a sphere of the node's mass
            // here. That holds as long as the copy starts from the position the search started
            // from and every earlier drag of the path has been applied to it.
            auto it = std::find_if(position.row.begin(), position.row.end(),
                                   [&](const PositionSphere& s) { return s.mass == drag.mass; });
            sphere = *it;
            position.row.erase(it);
        } else {
            auto& stack = position.stacks[static_cast<std::size_t>(LevelSolver::SlotOfIndex(node.from))];
            sphere = stack.back();
            stack.pop_back();
            drag.from = LevelSolver::SlotOfIndex(node.from);
        }
        drag.rowIndex = sphere.rowIndex;
        drag.ballTemplate = sphere.ballTemplate;
        if (node.to >= 0) {
            drag.slot = LevelSolver::SlotOfIndex(node.to);
            auto& stack = position.stacks[static_cast<std::size_t>(drag.slot)];
            // Read before the push, so it is the number of spheres already below this one, fixed
            // ones included; the bottom place is 0.
            drag.height = static_cast<int>(stack.size());
            stack.push_back(sphere);
        } else {
            // A sphere taken back joins the end of the row but keeps its rowIndex. With two equal
            // spheres 0 and 1, placing 0 and taking it back leaves the order 1, 0, so the next
            // placement of that mass names sphere 1.
            position.row.push_back(sphere);
        }
        drag.left = node.left;
        drag.right = node.right;
        drag.verdict = solver.Tilt(node.left, node.right);
        drags.push_back(drag);
    }
    return drags;
}
}  // namespace

LevelSolver::LevelSolver(SolverSettings settings, std::map<std::string, int> masses)
    : _settings(settings), _masses(std::move(masses)) {}

// The sums become floats for the rule; whole numbers up to 16,777,216 convert exactly.
BalanceVerdict LevelSolver::Tilt(int left, int right) const {
    return BalanceRule::Judge(static_cast<float>(left), static_cast<float>(right), _settings.tilt);
}

// The position is cleared first and filled step by step, so after a false return it may be half
// filled and should not be used. The problem text is written only on failure.
bool LevelSolver::StartPosition(const Configs::LevelData& level, PlayPosition& position, std::string& problem) const {
    position = PlayPosition{};
    auto massOf = [&](const std::string& name, int& mass) {
        auto it = _masses.find(name);
        if (it == _masses.end() || it->second < 0) {
            problem = it == _masses.end() ? "unknown sphere template \"" + name + "\""
                                          : "sphere template \"" + name + "\" has a negative mass";
            return false;
        }
        mass = it->second;
        return true;
    };
    for (const auto& entry : level.spheres) {
        // Skipped before the mass lookup, so an entry with no spheres may name an unknown template
        // without making the level invalid.
        if (entry.ballAmount <= 0) continue;
        int mass = 0;
        if (!massOf(entry.ballTemplate, mass)) return false;
        // This cap is per entry and stops a huge amount before it fills the row. The position as a
        // whole is judged later by DragSearch::Translate, whose problem SolveFrom passes on.
        if (entry.ballAmount > 64) {
            problem = "too many spheres on the level to search";
            return false;
        }
        // The row index counts on across entries: amounts 2 and 3 give indexes 0 to 1 and 2 to 4.
        for (int i = 0; i < entry.ballAmount; ++i)
            position.row.push_back({static_cast<int>(position.row.size()), mass, entry.ballTemplate});
    }
    for (int slot = 0; slot < Configs::LevelData::SlotCount; ++slot)
        position.shown[static_cast<std::size_t>(slot)] = Configs::LevelData::IsStickSlot(slot) && level.StickActive(slot);
    if (level.disbalanced) {
        // Spheres are pushed in list order and the back of a stack counts as its top, so the list
        // has to name the lower spheres of a slot first.
        for (const auto& p : level.DisbalancePlacements()) {
            if (!p.stickActive) continue;
            int mass = 0;
            if (!massOf(p.ballTemplate, mass)) return false;
            position.stacks[static_cast<std::size_t>(p.slot)].push_back({PositionSphere::Fixed, mass, p.ballTemplate});
        }
    }
    position.bombs = level.bombPositions;
    return true;
}

LevelSolution LevelSolver::Solve(const Configs::LevelData& level, bool placementsOnly) const {
    LevelSolution solution;
    PlayPosition position;
    if (!StartPosition(level, position, solution.problem)) {
        solution.status = SolveStatus::InvalidLevel;
        return solution;
    }
    // The disbalance lands sphere by sphere, each with its own check: every tilt on the way
    // must miss the bombs too.
    std::vector<Configs::DisbalancePlacement> placed;
    std::vector<int> masses;
    if (level.disbalanced) {
        for (const auto& p : level.DisbalancePlacements()) {
            if (!p.stickActive) continue;
            placed.push_back(p);
            // The lookup cannot throw: StartPosition has already found a mass for each of these
            // templates, using the same filter on hidden sticks. Keep that call first.
            masses.push_back(_masses.at(p.ballTemplate));
        }
    }
    const BombTurns bombs(_settings, level.bombPositions);
    const auto [lo, hi] = StartRange(*this, placed, masses);
    const int touched = bombs.FirstTouched(lo, hi);
    if (touched >= 0) {
        solution.status = SolveStatus::BombTouchedAtStart;
        solution.problem = "bomb " + std::to_string(touched) + " touches the plank before the player moves";
        return solution;
    }
    return SolveFrom(position, placementsOnly);
}

// The root is judged before any search, so the start sums and tilt are filled in even when the
// result is a win at the start or no win at all.
LevelSolution LevelSolver::SolveFrom(const PlayPosition& position, bool placementsOnly) const {
    LevelSolution solution;
    DragSearch::Translation t = DragSearch::Translate(position);
    // Set before the searches are built, because they and EndPositions all take this setup.
    t.setup.placementsOnly = placementsOnly;
    if (!t.problem.empty()) {
        solution.status = SolveStatus::InvalidLevel;
        solution.problem = t.problem;
        return solution;
    }
    const BombTurns bombs(_settings, position.bombs);
    DragSearch search(_settings, &bombs, t.setup);
    const DragSearch::Node root = search.Judge(t.state);
    solution.startLeft = root.left;
    solution.startRight = root.right;
    solution.start = Tilt(root.left, root.right);
    if (root.win) {
        solution.status = SolveStatus::WonAtStart;
        solution.problem = "the position is won already (the disbalance alone wins the level)";
        return solution;
    }
    EndPositions shares(_settings, bombs, t.setup);
    const int fewestSpheres = shares.FewestSpheres();
    // The heights here count only the player's spheres; fixed ones are kept apart in the setup. A
    // level with disbalance spheres can therefore still take the quick way.
    bool inRow = true;
    for (int arm = 0; arm < DragSearch::Arms; ++arm) inRow = inRow && t.state.height[arm] == 0;
    int win = -1;
    if (inRow && position.bombs.empty() && fewestSpheres > 0) {
        // Without bombs, from a full row: a share with the fewest spheres, placed straight in
        // any order, wins at its last placement (a win earlier would need fewer spheres), and
        // no drag does better than one per sphere on the plank.
        std::array<std::array<int, DragSearch::MaxGroups>, DragSearch::Arms> share{};
        for (int arm = 0; arm < DragSearch::Arms; ++arm)
            for (int g = 0; g < DragSearch::MaxGroups; ++g) share[arm][g] = shares.FewestShare()[arm][g];
        win = search.Straight(t.state, share);
    }
    // Reached with -1 both when the quick way does not apply and when Straight finds no win, so
    // the breadth-first search has the last word.
    if (win < 0) win = search.Shortest(t.state, _settings.maxStates, fewestSpheres);
    solution.states = search.Nodes().size();
    if (win < 0) {
        // Asked before calling the level unsolvable: a search cut off by the state limit proves
        // nothing about the positions it did not reach.
        if (search.Overflowed()) {
            solution.status = SolveStatus::InvalidLevel;
            solution.problem = "too many positions to search";
            return solution;
        }
        solution.status = SolveStatus::Unsolvable;
        // A second search with no bombs, used only to word the problem. Bombs are blamed when the
        // position has some and this search wins without them.
        DragSearch free(_settings, nullptr, t.setup);
        const bool balances = free.Shortest(t.state, _settings.maxStates, fewestSpheres) >= 0;
        solution.problem = !position.bombs.empty() && balances ? "every winning sequence touches a bomb"
                                                               : "no placement of the spheres balances the plank";
        return solution;
    }
    solution.drags = DragsOf(*this, search.Nodes(), win, t.setup, position);
    solution.status = SolveStatus::Solved;
    return solution;
}

std::optional<Drag> LevelSolver::FirstDrag(const PlayPosition& position) const {
    // Runs the whole search and keeps one drag, so the cost is that of SolveFrom. Every status
    // other than Solved ends in no drag.
    LevelSolution solution = SolveFrom(position);
    if (!solution.Solvable() || solution.drags.empty()) return std::nullopt;
    return solution.drags.front();
}

bool LevelSolver::WinningPositions(const PlayPosition& position, std::vector<EndPosition>& out,
                                   std::size_t* states, bool walk) const {
    // Cleared before anything can fail, so a position that Translate rejects gives false and an
    // empty list. When the state limit is hit, the list holds the wins found up to then.
    out.clear();
    DragSearch::Translation t = DragSearch::Translate(position);
    if (!t.problem.empty()) return false;
    const BombTurns bombs(_settings, position.bombs);
    // Spheres of one arm, by group, as the end position lists them (with the fixed ones).
    auto add = [&](const std::array<std::array<int, DragSearch::MaxGroups>, DragSearch::Arms>& counts) {
        EndPosition end;
        for (int arm = 0; arm < DragSearch::Arms; ++arm) {
            auto& masses = end[static_cast<std::size_t>(SlotOfIndex(arm))];
            const auto& stack = position.stacks[static_cast<std::size_t>(SlotOfIndex(arm))];
            // Only the fixed spheres at the bottom are read from the stack. Those the player had
            // already placed come in through the counts, and reading them here too would list them
            // twice. One fixed sphere of mass 3 with counts 2 and 1 for masses 2 and 5 gives 2, 2,
            // 3, 5 after sorting.
            for (int i = 0; i < t.setup.fixedHeight[arm]; ++i) masses.push_back(stack[static_cast<std::size_t>(i)].mass);
            for (std::size_t g = 0; g < t.setup.groupMass.size(); ++g)
                masses.insert(masses.end(), static_cast<std::size_t>(counts[arm][g]), t.setup.groupMass[g]);
            std::sort(masses.begin(), masses.end());
        }
        out.push_back(std::move(end));
    };
    bool inRow = !walk;
    for (int arm = 0; arm < DragSearch::Arms; ++arm) inRow = inRow && t.state.height[arm] == 0;
    bool complete = true;
    if (inRow) {
        EndPositions ends(_settings, bombs, t.setup);
        std::vector<EndPositions::Counts> found;
        complete = ends.Find(_settings.maxStates, found);
        for (const auto& counts : found) {
            std::array<std::array<int, DragSearch::MaxGroups>, DragSearch::Arms> wide{};
            for (int arm = 0; arm < DragSearch::Arms; ++arm)
                for (int g = 0; g < DragSearch::MaxGroups; ++g) wide[arm][g] = counts[arm][g];
            add(wide);
        }
    } else {
        DragSearch search(_settings, &bombs, t.setup);
        std::vector<int> wins;
        complete = search.Explore(t.state, _settings.maxStates, wins);
        // Written only when states are walked; on the quick way the caller's value stays as it
        // was.
        if (states) *states = search.Nodes().size();
        for (int at : wins) {
            const DragSearch::State state = search.Decode(search.Nodes()[static_cast<std::size_t>(at)].key);
            std::array<std::array<int, DragSearch::MaxGroups>, DragSearch::Arms> counts{};
            // Counting spheres per group drops their order in the stack, so wins that differ only
            // in that order become equal.
            for (int arm = 0; arm < DragSearch::Arms; ++arm)
                for (int i = 0; i < state.height[arm]; ++i) ++counts[arm][state.stack[arm][i]];
            add(counts);
        }
    }
    // The sort must come first, because unique removes only neighbouring equals.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return complete;
}

}  // namespace Controllers
