#include "levels/EndPositions.h"

#include <algorithm>
#include <cstdlib>

#include "levels/SolverSettings.h"

namespace Controllers {
namespace {
constexpr int Arms = DragSearch::Arms;
}

int EndPositions::Step(int left, int right) const {
    if (left == right) return 0;
    const int steps = BalanceRule::TiltStep(static_cast<float>(std::abs(left - right)), _settings.tilt.minBorder,
                                            _settings.tilt.maxBorder);
    return left > right ? steps : -steps;
}

int EndPositions::FewestSpheres() {
    _onlyFewest = true;
    _fewest = -1;
    Start();
    Group(0);
    _onlyFewest = false;
    return _fewest;
}

void EndPositions::Start() {
    for (int arm = 0; arm < Arms; ++arm) _moment[arm] = std::abs(DragSearch::ArmLength(_settings, arm));
    _sum = {0, 0};
    for (int arm = 0; arm < Arms; ++arm) _sum[arm < 3 ? 0 : 1] += _moment[arm] * _setup.fixedMass[arm];
    _start = _sum;
    _most = *std::max_element(_moment.begin(), _moment.end());
    const std::size_t groups = _setup.groupMass.size();
    // How much turning moment the spheres of the groups from g on could still add to one arm.
    _within.assign(groups + 1, 0);
    for (std::size_t g = groups; g-- > 0;) _within[g] = _within[g + 1] + _most * _setup.groupMass[g] * _setup.total[g];
    _counts = {};
    _placed.clear();
}

bool EndPositions::Find(std::size_t maxStates, std::vector<Counts>& out) {
    out.clear();
    _reached.clear();
    _doubtful.clear();
    Start();
    Group(0);
    out = _reached;
    if (_doubtful.empty()) return true;

    // Some candidates need more than straight placements (a detour round a bomb, or past an
    // earlier win): walk every state reachable from the start and keep those it wins in.
    DragSearch search(_settings, &_bombs, _setup);
    std::vector<int> wins;
    const bool complete = search.Explore(DragSearch::State{}, maxStates, wins);
    std::vector<Counts> found;
    for (int at : wins) {
        const DragSearch::State state = search.Decode(search.Nodes()[static_cast<std::size_t>(at)].key);
        Counts counts{};
        for (int arm = 0; arm < Arms; ++arm)
            for (int i = 0; i < state.height[arm]; ++i) ++counts[arm][state.stack[arm][i]];
        found.push_back(counts);
    }
    std::sort(found.begin(), found.end());
    for (const auto& candidate : _doubtful)
        if (std::binary_search(found.begin(), found.end(), candidate)) out.push_back(candidate);
    return complete;
}

void EndPositions::Group(std::size_t g) {
    if (g == _setup.groupMass.size()) return Leaf();
    Distribute(g, 0, _setup.total[g]);
}

// Hands the `left` spheres of group g out over the arms from `arm` on (the rest stay in the row).
void EndPositions::Distribute(std::size_t g, int arm, int left) {
    // Looking for the fewest spheres only: nothing below this branch has fewer.
    if (_onlyFewest && _fewest >= 0 && static_cast<int>(_placed.size()) >= _fewest) return;
    // No way left to even the arms out: nothing below this branch wins.
    if (std::abs(_sum[0] - _sum[1]) > _within[g + 1] + left * _most * _setup.groupMass[g]) return;
    if (arm == Arms || left == 0) return Group(g + 1);
    Distribute(g, arm + 1, left);
    if (!_setup.shown[arm] && _setup.fixedHeight[arm] == 0) return;
    const int mass = _setup.groupMass[g];
    int put = 0;
    while (put < left) {
        ++put;
        ++_counts[arm][g];
        _sum[arm < 3 ? 0 : 1] += _moment[arm] * mass;
        _placed.push_back({arm, mass});
        Distribute(g, arm + 1, left - put);
    }
    _counts[arm][g] = 0;
    _sum[arm < 3 ? 0 : 1] -= _moment[arm] * put * mass;
    _placed.resize(_placed.size() - static_cast<std::size_t>(put));
}

void EndPositions::Leaf() {
    if (_placed.empty() || _sum[0] != _sum[1] || _sum[0] == 0) return;
    if (_onlyFewest) {
        const int n = static_cast<int>(_placed.size());
        if (_fewest < 0 || n < _fewest) {
            _fewest = n;
            _fewestShare = _counts;
        }
        return;
    }
    (StraightOrder() ? _reached : _doubtful).push_back(_counts);
}

// Some order of placing the candidate's spheres straight onto their sticks reaches it with no
// earlier win and no bomb touched: over the subsets of its spheres, each reached from a smaller
// one by one placement.
bool EndPositions::StraightOrder() const {
    const std::size_t n = _placed.size();
    if (n > 16) return false;
    const std::size_t full = (std::size_t{1} << n) - 1;
    std::vector<int> left(full + 1), right(full + 1);
    std::vector<std::int8_t> step(full + 1);
    std::vector<std::uint8_t> reach(full + 1, 0);
    left[0] = _start[0];
    right[0] = _start[1];
    step[0] = static_cast<std::int8_t>(Step(left[0], right[0]));
    reach[0] = 1;
    for (std::size_t s = 1; s <= full; ++s) {
        const std::size_t before = s & (s - 1);
        const auto& [arm, mass] = _placed[static_cast<std::size_t>(__builtin_ctzll(s))];
        left[s] = left[before] + (arm < 3 ? _moment[arm] * mass : 0);
        right[s] = right[before] + (arm < 3 ? 0 : _moment[arm] * mass);
        step[s] = static_cast<std::int8_t>(Step(left[s], right[s]));
    }
    for (std::size_t s = 1; s <= full; ++s) {
        for (std::size_t i = 0; i < n && !reach[s]; ++i) {
            const std::size_t before = s & ~(std::size_t{1} << i);
            if (!((s >> i) & 1u) || !reach[before]) continue;
            if (before != 0 && left[before] == right[before] && left[before] != 0) continue;  // won earlier
            reach[s] = !_bombs.Touched(step[before], step[s]);
        }
    }
    return reach[full] != 0;
}

}  // namespace Controllers
