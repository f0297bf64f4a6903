/*
 * Estimates how often random play on a plank ends in a win or on a bomb, either by summing the
 * whole tree of choices or by playing sample games. Both ways start from Begin, put spheres down
 * through Place and judge each new pair of arm sums with the solver's tilt and the bomb turns. The
 * exact way recurses through From and keeps its answers in a memo that later calls to Exact share.
 * Sampled leaves the memo alone and depends only on its arguments and the constructor's data.
 */
#include "levels/RandomPlay.h"

#include <random>
#include <utility>

namespace Controllers {

RandomPlay::RandomPlay(const LevelSolver& solver, const BombTurns& bombs, std::vector<int> masses,
                       std::vector<int> lengths, std::size_t maxStates)
    : _solver(solver), _bombs(bombs), _masses(std::move(masses)), _lengths(std::move(lengths)), _maxStates(maxStates) {}

// Packs the sums into 16 bits each and the eight counts into 4 bits each, which fills all 64 bits.
// Left 3, right 5 and two spheres of kind 0 give 3 + (5 << 16) + (2 << 32). States stay distinct
// only while the sums lie in 0 to 65535 and each count is at most 15.
std::uint64_t RandomPlay::Key(const State& s) {
    std::uint64_t key = static_cast<std::uint64_t>(s.left) | (static_cast<std::uint64_t>(s.right) << 16);
    for (int k = 0; k < MaxKinds; ++k) key |= static_cast<std::uint64_t>(s.waiting[k] & 0xF) << (32 + 4 * k);
    return key;
}

int RandomPlay::Step(int left, int right) const { return BombTurns::SignedStep(_solver.Tilt(left, right)); }

RandomPlay::State RandomPlay::Begin(const Start& start) {
    State s;
    s.left = start.left;
    s.right = start.right;
    for (int k = 0; k < MaxKinds; ++k) {
        s.waiting[k] = static_cast<std::uint8_t>(start.waiting[k]);
        s.remaining += start.waiting[k];
    }
    return s;
}

// The sign of length picks the arm and its size gives the lever: -2 adds the moment at lever 2 to
// the left sum. The caller must pass a kind that still has a sphere waiting.
void RandomPlay::Place(State& s, std::size_t kind, int length) const {
    (length < 0 ? s.left : s.right) += BalanceRule::Moment(length < 0 ? -length : length, _masses[kind]);
    s.waiting[kind] -= 1;
    s.remaining -= 1;
}

// The overflow flag is never cleared, so after one failed call each later call on this object
// returns false too.
bool RandomPlay::Exact(const Start& start, Outcome& out) {
    const State s = Begin(start);
    const Outcome result = From(s, Step(s.left, s.right));
    if (_overflow) return false;
    out = result;
    return true;
}

// The step is left out of the memo key because it follows from the two sums, which the key holds.
// The recursion ends because each level places one sphere. The starting sums themselves are not
// judged: only a drag can win or touch a bomb.
RandomPlay::Outcome RandomPlay::From(const State& s, int step) {
    const std::uint64_t key = Key(s);
    if (auto it = _memo.find(key); it != _memo.end()) return it->second;
    if (_overflow || _memo.size() >= _maxStates) {
        _overflow = true;
        // This empty outcome is not stored, and Exact discards the total built on it.
        return {};
    }
    Outcome out;
    if (s.remaining > 0 && !_lengths.empty()) {
        const double pegs = static_cast<double>(_lengths.size());
        for (std::size_t k = 0; k < _masses.size(); ++k) {
            if (s.waiting[k] == 0) continue;
            // With 2 of 5 waiting spheres of this kind and 4 pegs, each peg gets 2 / 5 / 4 = 0.1.
            const double p = static_cast<double>(s.waiting[k]) / s.remaining / pegs;
            for (int length : _lengths) {
                State next = s;
                Place(next, k, length);
                const BalanceVerdict verdict = _solver.Tilt(next.left, next.right);
                const int nextStep = BombTurns::SignedStep(verdict);
                // The bomb comes before the win: a turn that touches one on its way to a winning
                // tilt counts as a bomb.
                if (_bombs.Touched(step, nextStep)) {
                    out.bomb += p;
                } else if (verdict.win) {
                    out.win += p;
                } else {
                    const Outcome later = From(next, nextStep);
                    out.win += p * later.win;
                    out.bomb += p * later.bomb;
                }
            }
        }
    }
    _memo.emplace(key, out);
    return out;
}

RandomPlay::Outcome RandomPlay::Sampled(const Start& start, int plays, std::uint32_t seed) const {
    if (plays <= 0 || _lengths.empty()) return {};
    std::mt19937 random(seed);
    // Taking the remainder of the raw generator output, whose sequence the standard fixes, keeps a
    // seed's games the same with every standard library.
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<std::uint32_t>(n)); };
    int wins = 0, bombs = 0;
    for (int play = 0; play < plays; ++play) {
        State s = Begin(start);
        int step = Step(s.left, s.right);
        while (s.remaining > 0) {
            // Numbers the waiting spheres kind by kind: with counts {2, 3}, pick 3 passes kind 0,
            // becomes 1 and lands in kind 1.
            int pick = below(s.remaining);
            std::size_t k = 0;
            while (pick >= s.waiting[k]) pick -= s.waiting[k++];
            const int length = _lengths[static_cast<std::size_t>(below(static_cast<int>(_lengths.size())))];
            Place(s, k, length);
            const BalanceVerdict verdict = _solver.Tilt(s.left, s.right);
            const int next = BombTurns::SignedStep(verdict);
            if (_bombs.Touched(step, next)) {
                ++bombs;
                break;
            }
            if (verdict.win) {
                ++wins;
                break;
            }
            step = next;
        }
    }
    return {static_cast<double>(wins) / plays, static_cast<double>(bombs) / plays};
}

}  // namespace Controllers
