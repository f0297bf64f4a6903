/*
 * Searches the positions a player can reach by dragging spheres, for the shortest way to balance,
 * along one given share, or for all balanced ends. Translate splits a play position into a setup
 * that stays fixed and a state that drags change, which Encode packs into one key. Judge rates the
 * start, ForEachDrag derives children from it, and Insert filters out those already known. Nodes
 * are linked by parent indices, so a result is an index from which the drags can be walked back,
 * valid until the next search calls Reset.
 */
#include "levels/DragSearch.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "levels/SolverSettings.h"

namespace Controllers {
namespace {
constexpr int HeightBits = 4;
constexpr int GroupBits = 3;
// Heights take the low 6 x 4 = 24 bits. With at most 13 spheres of 3 bits above them a key needs
// 63 bits, so the key + 1 kept in the table can't wrap to 0, the mark of a free slot.
constexpr int SequenceShift = DragSearch::Arms * HeightBits;

// The table index is the low bits of this result. The low bits of a raw key are stack heights
// alone, so without mixing, states that differ just in their masses would crowd the same slots.
std::uint64_t Mix(std::uint64_t key) {
    key ^= key >> 33;
    key *= 0xFF51AFD7ED558CCDull;
    key ^= key >> 33;
    key *= 0xC4CEB9FE1A85EC53ull;
    key ^= key >> 33;
    return key;
}
}  // namespace

// Keeps a reference to settings, which must outlive the search, but reads bombs only here: each
// pair of tilts is looked up now, so judging a drag later costs one array read.
DragSearch::DragSearch(const SolverSettings& settings, const BombTurns* bombs, Setup setup)
    : _settings(settings), _setup(std::move(setup)), _bombs(bombs != nullptr) {
    for (int arm = 0; arm < Arms; ++arm) _moment[arm] = std::abs(ArmLength(settings, arm));
    if (bombs) {
        for (int from = -3; from <= 3; ++from)
            for (int to = -3; to <= 3; ++to) _touched[from + 3][to + 3] = bombs->Touched(from, to);
    }
}

// The search's view of a position: the player's spheres grouped by mass, in the order the groups
// first appear in the row, then on the plank.
DragSearch::Translation DragSearch::Translate(const PlayPosition& position) {
    // Check problem before using setup and state: the early returns leave both half filled.
    Translation t;
    auto groupOf = [&](int mass) {
        auto at = std::find(t.setup.groupMass.begin(), t.setup.groupMass.end(), mass);
        if (at != t.setup.groupMass.end()) return static_cast<int>(at - t.setup.groupMass.begin());
        if (t.setup.groupMass.size() == MaxGroups) return -1;
        t.setup.groupMass.push_back(mass);
        return static_cast<int>(t.setup.groupMass.size()) - 1;
    };
    int spheres = 0;
    for (const auto& sphere : position.row) {
        const int g = groupOf(sphere.mass);
        if (g < 0) {
            t.problem = "too many sphere masses to search";
            return t;
        }
        ++t.setup.total[g];
        ++spheres;
    }
    for (int arm = 0; arm < Arms; ++arm) {
        // Skips slot 3, the pivot: arm 2 is slot 2, arm 3 is slot 4.
        const int slot = (arm < 3 ? arm : arm + 1);
        t.setup.shown[arm] = position.shown[slot];
        bool player = false;
        for (const auto& sphere : position.stacks[slot]) {
            if (sphere.rowIndex == PositionSphere::Fixed && !player) {
                t.setup.fixedMass[arm] += sphere.mass;
                ++t.setup.fixedHeight[arm];
                continue;
            }
            // Above the first of the player's spheres every sphere counts as the player's: a
            // fixed one up there could only have been stacked by a drag, and is carried as such.
            player = true;
            const int g = groupOf(sphere.mass);
            if (g < 0 || spheres == MaxSpheres) {
                t.problem = g < 0 ? "too many sphere masses to search" : "too many spheres on the level to search";
                return t;
            }
            t.state.stack[arm][t.state.height[arm]++] = static_cast<std::uint8_t>(g);
            ++t.setup.total[g];
            ++spheres;
        }
    }
    if (spheres > MaxSpheres) t.problem = "too many spheres on the level to search";
    int total = 0;
    for (std::size_t g = 0; g < t.setup.groupMass.size(); ++g) total += t.setup.groupMass[g] * t.setup.total[g];
    for (int arm = 0; arm < Arms; ++arm) total += t.setup.fixedMass[arm];
    // Nodes keep moments as 16-bit numbers, at most 32767. With a longest lever of 3, a total mass
    // of 10666 gives 31998 and passes, while 10667 gives 32001 and is refused.
    if (total * 3 > 32000) t.problem = "too much mass on the level to search";
    return t;
}

int DragSearch::ArmLength(const SolverSettings& settings, int arm) {
    return settings.stickLengths[static_cast<std::size_t>(arm)];
}

// Stacks follow one another without gaps, bottom sphere first, so equal states give equal keys.
// Arm 0 holding group 2 under group 1, with the other arms empty, gives 2 + (2 << 24) + (1 << 27).
std::uint64_t DragSearch::Encode(const State& state) const {
    std::uint64_t key = 0;
    int bit = SequenceShift;
    for (int arm = 0; arm < Arms; ++arm) {
        key |= static_cast<std::uint64_t>(state.height[arm]) << (HeightBits * arm);
        for (int i = 0; i < state.height[arm]; ++i, bit += GroupBits)
            key |= static_cast<std::uint64_t>(state.stack[arm][i]) << bit;
    }
    return key;
}

// Must walk the arms in the same order as Encode, since where a stack's bits begin depends on the
// heights of the arms before it.
DragSearch::State DragSearch::Decode(std::uint64_t key) const {
    State state;
    int bit = SequenceShift;
    for (int arm = 0; arm < Arms; ++arm) {
        state.height[arm] = static_cast<std::uint8_t>((key >> (HeightBits * arm)) & 0xFu);
        for (int i = 0; i < state.height[arm]; ++i, bit += GroupBits)
            state.stack[arm][i] = static_cast<std::uint8_t>((key >> bit) & 0x7u);
    }
    return state;
}

int DragSearch::Step(int left, int right) const {
    if (left == right) return 0;
    const int steps = BalanceRule::TiltStep(static_cast<float>(std::abs(left - right)), _settings.tilt.minBorder,
                                            _settings.tilt.maxBorder);
    return left > right ? steps : -steps;
}

DragSearch::Node DragSearch::Judge(const State& state) const {
    Node node;
    int left = 0, right = 0;
    for (int arm = 0; arm < Arms; ++arm) {
        int mass = _setup.fixedMass[arm];
        for (int i = 0; i < state.height[arm]; ++i) mass += _setup.groupMass[state.stack[arm][i]];
        (arm < 3 ? left : right) += _moment[arm] * mass;
    }
    node.key = Encode(state);
    node.left = static_cast<std::int16_t>(left);
    node.right = static_cast<std::int16_t>(right);
    node.step = static_cast<std::int8_t>(Step(left, right));
    // An empty plank is level too, but 0 against 0 is no win. ForEachDrag repeats this test on
    // moments it updates by difference, so the two must change together.
    node.win = left == right && left != 0;
    return node;
}

// The table keeps, beside each key, the fewest drags a state was reached in: Insert says whether
// the key is new or now reached in fewer drags (then the state is searched on from there).
bool DragSearch::Insert(std::uint64_t key, std::uint8_t depth) {
    // Growing past half full keeps free slots, which the probe loop below needs to end, and
    // doubling from 1024 keeps the size a power of two, which the mask needs. With 512 of 1024
    // slots used, the next call grows first.
    if (2 * (_used + 1) > _table.size()) {
        std::vector<std::uint64_t> old(_table.size() < 1024 ? 1024 : 2 * _table.size(), 0);
        std::vector<std::uint8_t> oldDepth(old.size(), 0);
        old.swap(_table);
        oldDepth.swap(_depth);
        _used = 0;
        // After the swaps old holds the former table. Its entries lose their added 1 here because
        // Insert adds it again.
        for (std::size_t i = 0; i < old.size(); ++i)
            if (old[i] != 0) Insert(old[i] - 1, oldDepth[i]);
    }
    const std::size_t mask = _table.size() - 1;
    for (std::size_t at = Mix(key) & mask;; at = (at + 1) & mask) {
        if (_table[at] == 0) {
            _table[at] = key + 1;
            _depth[at] = depth;
            ++_used;
            return true;
        }
        if (_table[at] == key + 1) {
            if (depth >= _depth[at]) return false;
            _depth[at] = depth;
            return true;
        }
    }
}

std::uint8_t DragSearch::BestDepth(std::uint64_t key) const {
    const std::size_t mask = _table.size() - 1;
    for (std::size_t at = Mix(key) & mask;; at = (at + 1) & mask) {
        if (_table[at] == key + 1) return _depth[at];
        if (_table[at] == 0) return 0xFF;
    }
}

void DragSearch::Reset() {
    _nodes.clear();
    _table.assign(1024, 0);
    _depth.assign(1024, 0);
    _used = 0;
    _overflow = false;
}

int DragSearch::Push(const Node& node) {
    _nodes.push_back(node);
    return static_cast<int>(_nodes.size()) - 1;
}

int DragSearch::Shortest(const State& start, std::size_t maxStates, int fewestSpheres) {
    Reset();
    Node root = Judge(start);
    if (root.win) return Push(root);
    if (fewestSpheres < 0) return -1;  // no share of the spheres balances the plank at all
    // Breadth-first: the first win found has the fewest drags.
    Insert(root.key, 0);
    Push(root);
    int found = -1;
    for (std::size_t at = 0; at < _nodes.size() && found < 0; ++at) {
        const Node from = _nodes[at];  // a copy: pushing moves the nodes
        ForEachDrag(from, [&](Node child) {
            // A drag that touches a bomb is dropped before Insert, so the state it leads to stays
            // open to another drag that arrives from a different tilt.
            if (found >= 0 || child.touched || !Insert(child.key, child.depth)) return;
            child.parent = static_cast<std::int32_t>(at);
            const int index = Push(child);
            if (child.win) found = index;
        });
        // Tested after all drags of a node, so the list can pass maxStates by that node's
        // children. A win among them still counts and is no overflow.
        if (_nodes.size() > maxStates) {
            _overflow = found < 0;
            break;
        }
    }
    return found;
}

// Follows one fixed order of placements and leaves the table unused. Bombs don't stop it:
// child.touched is not tested, but stays readable in the nodes of the path.
int DragSearch::Straight(const State& start, const std::array<std::array<int, MaxGroups>, Arms>& share) {
    Reset();
    int at = Push(Judge(start));
    for (int arm = 0; arm < Arms; ++arm) {
        for (int g = 0; g < static_cast<int>(_setup.groupMass.size()); ++g) {
            for (int n = 0; n < share[arm][g]; ++n) {
                const Node from = _nodes[static_cast<std::size_t>(at)];
                Node next;
                bool found = false;
                ForEachDrag(from, [&](const Node& child) {
                    if (found || child.kind != DragKind::Place || child.group != g || child.to != arm) return;
                    next = child;
                    found = true;
                });
                // Fails when the arm takes no sphere, when none of that mass is left in the row,
                // or when the plank balanced with placements still to come, as that win would have
                // ended play.
                if (!found || from.win) return -1;
                next.parent = at;
                at = Push(next);
            }
        }
    }
    return _nodes[static_cast<std::size_t>(at)].win ? at : -1;
}

bool DragSearch::Explore(const State& start, std::size_t maxStates, std::vector<int>& wins) {
    Reset();
    wins.clear();
    Node root = Judge(start);
    Insert(root.key, 0);
    Push(root);
    if (root.win) {
        wins.push_back(0);
        return true;
    }
    for (std::size_t at = 0; at < _nodes.size(); ++at) {
        if (_nodes[at].win) continue;
        const Node from = _nodes[at];
        ForEachDrag(from, [&](Node child) {
            // Passing depth 0 for every state makes Insert accept a key just once, so wins lists
            // no state twice. The drag count is then in child.depth, not in the table.
            if (child.touched || !Insert(child.key, 0)) return;
            child.parent = static_cast<std::int32_t>(at);
            const int index = Push(child);
            if (child.win) wins.push_back(index);
        });
        if (_nodes.size() > maxStates) {
            _overflow = true;
            return false;
        }
    }
    return true;
}

}  // namespace Controllers
