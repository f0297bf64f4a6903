#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "levels/BombTurns.h"
#include "levels/PlayPosition.h"

namespace Controllers {

struct SolverSettings;

// The graph of drags behind the solver: a state is where every one of the player's spheres is
// (in the row, or at some height of some arm's stack) with spheres of one mass alike, so a state
// fits one 64-bit key. From a state the player can place a row sphere, move a stack's top sphere
// to another stick or stack top, or take it back to the row; each drag ends in one balance check,
// whose turn of the plank (from the tilt before to the tilt after) must miss every bomb. A win
// ends play, so a winning state has no drags out of it.
class DragSearch {
public:
    static constexpr int Arms = 6;        // plank sticks by index: slots 0, 1, 2, 4, 5, 6
    static constexpr int MaxGroups = 8;   // distinct masses among the player's spheres (3 bits)
    static constexpr int MaxSpheres = 13; // the player's spheres: 24 bits of heights + 13 x 3 bits

    // The fixed parts of a position: the player's masses, the level's own spheres at the foot of
    // each arm, which sticks are shown.
    struct Setup {
        std::vector<int> groupMass;
        std::array<int, MaxGroups> total{};  // the player's spheres per group
        std::array<int, Arms> fixedMass{}, fixedHeight{};
        std::array<bool, Arms> shown{};
        bool placementsOnly = false;  // the player only places row spheres (no moves, no take-backs)
    };
    // The player's spheres on each arm, bottom first, as group numbers.
    struct State {
        std::array<std::uint8_t, Arms> height{};
        std::array<std::array<std::uint8_t, MaxSpheres>, Arms> stack{};
    };
    struct Node {
        std::uint64_t key = 0;
        std::int32_t parent = -1;
        std::int16_t left = 0, right = 0;  // the arms' turning moments
        std::int8_t step = 0;              // signed tilt step: +k left-heavy, -k right-heavy
        DragKind kind = DragKind::Place;
        std::int8_t group = -1, from = -1, to = -1;  // arms; -1 the row
        std::uint8_t depth = 0;  // drags from the start
        bool win = false;
        bool touched = false;  // the turn into this state touches a bomb
    };

    // A position in the search's terms: the player's spheres grouped by mass, in the order the
    // masses first appear in the row, then on the plank; problem says why it cannot be searched.
    struct Translation {
        Setup setup;
        State state;
        std::string problem;
    };
    static Translation Translate(const PlayPosition& position);

    // bombs: none for a search that ignores them.
    DragSearch(const SolverSettings& settings, const BombTurns* bombs, Setup setup);

    // Breadth-first from start: the index in Nodes() of a win reached in the fewest drags, or -1
    // (none, or more than maxStates states; Overflowed() tells which). fewestSpheres: the fewest
    // of the player's spheres any balanced share puts on the plank (EndPositions), -1 for none.
    int Shortest(const State& start, std::size_t maxStates, int fewestSpheres);
    // The placements of a share (spheres per arm and group) straight from start, arm by arm; the
    // index in Nodes() of the win they end in, or -1 when they do not end in one.
    int Straight(const State& start, const std::array<std::array<int, MaxGroups>, Arms>& share);
    // Every state reachable from start; returns the indices of the winning ones (each state
    // once). False when the states outgrew maxStates (the list is then partial).
    bool Explore(const State& start, std::size_t maxStates, std::vector<int>& wins);

    // Calls visit(child) for every drag out of `from`, bombs or not (child.touched tells),
    // placements first, then moves, then take-backs; child.parent is left for the caller.
    template <typename Visit>
    void ForEachDrag(const Node& from, Visit&& visit) const;

    const std::vector<Node>& Nodes() const { return _nodes; }
    bool Overflowed() const { return _overflow; }
    State Decode(std::uint64_t key) const;
    std::uint64_t Encode(const State& state) const;
    // The arms' moments and tilt step of a state.
    Node Judge(const State& state) const;
    static int ArmLength(const SolverSettings& settings, int arm);

    const Setup& SetupOf() const { return _setup; }

private:
    int Step(int left, int right) const;
    int Push(const Node& node);
    bool Insert(std::uint64_t key, std::uint8_t depth);
    std::uint8_t BestDepth(std::uint64_t key) const;
    void Reset();

    const SolverSettings& _settings;
    Setup _setup;
    std::array<int, Arms> _moment{};  // lever length without its sign
    std::array<std::array<bool, BombTurns::Steps>, BombTurns::Steps> _touched{};
    bool _bombs = false;
    std::vector<Node> _nodes;
    std::vector<std::uint64_t> _table;  // open addressing, key + 1 (0 marks a free slot)
    std::vector<std::uint8_t> _depth;   // the fewest drags each key was reached in
    std::size_t _used = 0;
    bool _overflow = false;
};

template <typename Visit>
void DragSearch::ForEachDrag(const Node& from, Visit&& visit) const {
    State state = Decode(from.key);
    std::array<int, MaxGroups> waiting = _setup.total;
    for (int arm = 0; arm < Arms; ++arm)
        for (int i = 0; i < state.height[arm]; ++i) --waiting[state.stack[arm][i]];
    auto accepts = [&](int arm) { return _setup.shown[arm] || _setup.fixedHeight[arm] + state.height[arm] > 0; };
    auto offer = [&](DragKind kind, int group, int fromArm, int toArm) {
        const int mass = _setup.groupMass[static_cast<std::size_t>(group)];
        int left = from.left, right = from.right;
        if (fromArm >= 0) (fromArm < 3 ? left : right) -= _moment[fromArm] * mass;
        if (toArm >= 0) (toArm < 3 ? left : right) += _moment[toArm] * mass;
        const int step = Step(left, right);
        if (fromArm >= 0) --state.height[fromArm];
        if (toArm >= 0) state.stack[toArm][state.height[toArm]++] = static_cast<std::uint8_t>(group);
        Node child;
        child.key = Encode(state);
        if (toArm >= 0) --state.height[toArm];
        if (fromArm >= 0) state.stack[fromArm][state.height[fromArm]++] = static_cast<std::uint8_t>(group);
        child.left = static_cast<std::int16_t>(left);
        child.right = static_cast<std::int16_t>(right);
        child.step = static_cast<std::int8_t>(step);
        child.kind = kind;
        child.group = static_cast<std::int8_t>(group);
        child.from = static_cast<std::int8_t>(fromArm);
        child.to = static_cast<std::int8_t>(toArm);
        child.depth = static_cast<std::uint8_t>(from.depth + 1);
        child.win = left == right && left != 0;
        child.touched = _bombs && _touched[from.step + 3][step + 3];
        visit(child);
    };
    for (int g = 0; g < static_cast<int>(_setup.groupMass.size()); ++g) {
        if (waiting[g] <= 0) continue;
        for (int arm = 0; arm < Arms; ++arm)
            if (accepts(arm)) offer(DragKind::Place, g, -1, arm);
    }
    if (_setup.placementsOnly) return;
    for (int source = 0; source < Arms; ++source) {
        if (state.height[source] == 0) continue;
        const int top = state.stack[source][state.height[source] - 1];
        for (int arm = 0; arm < Arms; ++arm)
            if (arm != source && accepts(arm)) offer(DragKind::Move, top, source, arm);
    }
    for (int source = 0; source < Arms; ++source) {
        if (state.height[source] == 0) continue;
        offer(DragKind::TakeBack, state.stack[source][state.height[source] - 1], source, -1);
    }
}

}  // namespace Controllers
