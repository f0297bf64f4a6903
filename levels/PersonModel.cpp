#include "levels/PersonModel.h"

#include <cstdlib>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "levels/BombTurns.h"
#include "levels/DragSearch.h"

namespace Controllers {
namespace {
using Node = DragSearch::Node;

struct PairHash {
    std::size_t operator()(const std::pair<std::uint64_t, std::uint64_t>& p) const {
        return static_cast<std::size_t>(p.first * 0x9E3779B97F4A7C15ull ^ (p.second + 0x632BE59BD9B4E019ull));
    }
};

// One game's random stream (splitmix64): cheap to start, so that every game can have its own.
class Stream {
public:
    explicit Stream(std::uint64_t seed) : _state(seed) {}
    std::uint32_t operator()() {
        std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
    }

private:
    std::uint64_t _state;
};

// The drags out of every position the games met, worked out once for all of them.
class Drags {
public:
    struct Entry {
        std::vector<Node> options;
        bool wins = false;  // some drag wins at once
    };
    explicit Drags(const DragSearch& search) : _search(search) {}

    const Entry& Of(const Node& at) {
        auto found = _cache.find(at.key);
        if (found != _cache.end()) return found->second;
        Entry entry;
        _search.ForEachDrag(at, [&](const Node& child) {
            entry.options.push_back(child);
            entry.wins = entry.wins || child.win;
        });
        return _cache.emplace(at.key, std::move(entry)).first->second;
    }

private:
    const DragSearch& _search;
    std::unordered_map<std::uint64_t, Entry> _cache;
};

class Game {
public:
    Game(const DragSearch& search, Drags& drags, const Node& root, const PersonRules& rules, std::uint64_t seed)
        : _drags(drags), _root(root), _rules(rules), _random(seed) {
        int spheres = 0;
        for (int total : search.SetupOf().total) spheres += total;
        _patience = 2 * spheres + 2;
    }

    // One game to the win (or to giving up): the drags and restarts it took.
    void Play(int& drags, int& restarts, int& losses) {
        drags = restarts = losses = 0;
        for (int attempt = 0; attempt < _rules.attempts; ++attempt) {
            if (Attempt(drags, losses, attempt == 0 ? _rules.tryOut : 0)) return;
            ++restarts;
        }
    }

private:
    double Chance() { return static_cast<double>(_random()) / 4294967296.0; }
    std::size_t Pick(std::size_t n) { return static_cast<std::size_t>(_random() % n); }

    // True on a win; false when the attempt ends in a restart.
    bool Attempt(int& drags, int& losses, int tryOut) {
        Node at = _root;
        std::unordered_set<std::uint64_t> visited{at.key};
        std::vector<int> placedOn;  // arms the player put a sphere on, latest last
        std::vector<Node> options, wins, placements, setUps;
        for (int steps = 0; steps < _patience; ++steps) {
            options.clear();
            wins.clear();
            placements.clear();
            setUps.clear();
            for (const Node& child : _drags.Of(at).options) {
                if (_bad.count({at.key, child.key})) continue;
                options.push_back(child);
                if (child.win) wins.push_back(child);
                if (child.kind == DragKind::Place) placements.push_back(child);
            }
            if (options.empty()) return false;
            const Node* choice = nullptr;
            if (steps < tryOut && !placements.empty()) {
                choice = &placements[Pick(placements.size())];  // trying the plank out, not yet reckoning
            } else if (!wins.empty() && Chance() < _rules.see) {
                choice = &wins[Pick(wins.size())];
            } else if (wins.empty() && Chance() < _rules.seeTwo && SetUps(options, visited, setUps)) {
                choice = &setUps[Pick(setUps.size())];
            } else if (Chance() < _rules.guess) {
                choice = placements.empty() ? &options[Pick(options.size())] : &placements[Pick(placements.size())];
            } else {
                choice = Considered(at, options, visited);
                if (!choice) choice = BackOut(options, placedOn);
                if (!choice) return false;  // nothing to try and nothing to take back
            }
            ++drags;
            const Node next = *choice;
            if (next.touched) {
                _bad.insert({at.key, next.key});
                ++losses;
                return false;
            }
            if (next.win) return true;
            if (next.kind == DragKind::TakeBack) {
                if (!placedOn.empty()) placedOn.pop_back();
            } else {
                placedOn.push_back(next.to);
            }
            at = next;
            visited.insert(at.key);
        }
        return false;
    }

    // The placement or move that brings the moments closest together, if it brings them closer
    // (from an empty plank anything does) and leads to a position not yet seen in this attempt.
    // A move weighs a little more than a placement: the player builds before they rearrange.
    const Node* Considered(const Node& at, const std::vector<Node>& options,
                           const std::unordered_set<std::uint64_t>& visited) {
        const int now = std::abs(at.left - at.right);
        if (at.left == 0 && at.right == 0) {
            // Nothing on the plank is nearer than anything else: any placement, at random.
            std::vector<const Node*> any;
            for (const Node& option : options)
                if (option.kind == DragKind::Place && !visited.count(option.key)) any.push_back(&option);
            return any.empty() ? nullptr : any[Pick(any.size())];
        }
        double best = 1e9;
        std::vector<const Node*> ties;
        for (const Node& option : options) {
            if (option.kind == DragKind::TakeBack || option.win || visited.count(option.key)) continue;
            const int gap = std::abs(option.left - option.right);
            if (gap >= now) continue;
            const double cost = gap + (option.kind == DragKind::Move ? 0.5 : 0.0);
            if (cost < best - 1e-9) {
                best = cost;
                ties.clear();
            }
            if (cost < best + 1e-9) ties.push_back(&option);
        }
        return ties.empty() ? nullptr : ties[Pick(ties.size())];
    }

    // Placements (and moves) after which one drag wins: the two-step answers a player sees by
    // reckoning the moments ahead.
    bool SetUps(const std::vector<Node>& options, const std::unordered_set<std::uint64_t>& visited,
                std::vector<Node>& out) {
        for (const Node& option : options) {
            if (option.kind == DragKind::TakeBack || option.touched || visited.count(option.key)) continue;
            if (_drags.Of(option).wins) out.push_back(option);
        }
        return !out.empty();
    }

    // Takes back the top sphere of the arm the player placed on last.
    const Node* BackOut(const std::vector<Node>& options, const std::vector<int>& placedOn) {
        for (auto arm = placedOn.rbegin(); arm != placedOn.rend(); ++arm) {
            for (const Node& option : options)
                if (option.kind == DragKind::TakeBack && option.from == *arm) return &option;
        }
        return nullptr;
    }

    Drags& _drags;
    const Node _root;
    const PersonRules& _rules;
    Stream _random;
    int _patience = 0;
    // Drags that set a bomb off, by the position they were made from: the player remembers them.
    std::unordered_set<std::pair<std::uint64_t, std::uint64_t>, PairHash> _bad;
};
}  // namespace

PersonFigures PersonModel::Play(const PlayPosition& start, int plays) const {
    PersonFigures figures;
    const DragSearch::Translation t = DragSearch::Translate(start);
    if (!t.problem.empty() || plays <= 0) return figures;
    const BombTurns bombs(_solver.Settings(), start.bombs);
    const DragSearch search(_solver.Settings(), &bombs, t.setup);
    const Node root = search.Judge(t.state);
    if (root.win) return figures;
    Drags drags(search);
    double dragSum = 0, restarts = 0, first = 0, lost = 0;
    for (int play = 0; play < plays; ++play) {
        // Each game draws from a stream of its own: the same game on the same level with and
        // without a bomb makes the same choices up to the bomb (common random numbers), so
        // what a bomb does to the score is the bomb's doing, not the sampling's.
        Game game(search, drags, root, _rules, (std::uint64_t{_rules.seed} << 32) + static_cast<std::uint64_t>(play));
        int d = 0, r = 0, l = 0;
        game.Play(d, r, l);
        dragSum += d;
        restarts += r;
        lost += l;
        first += r == 0;
    }
    figures.drags = dragSum / plays;
    figures.restarts = restarts / plays;
    figures.firstTry = first / plays;
    figures.losses = lost / plays;
    figures.score = figures.drags + _rules.restartCost * figures.restarts + _rules.lossCost * figures.losses;
    return figures;
}

}  // namespace Controllers
