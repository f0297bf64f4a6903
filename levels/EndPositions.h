#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "levels/DragSearch.h"

namespace Controllers {

// The winning end positions of a level's start, without walking every state of it: every way to
// share the player's spheres (by mass) out over the arms that balances the plank is a candidate,
// and counts when a player can reach it. Most are reached by placing their spheres straight onto
// their sticks in some order that misses the bombs and wins no earlier (tried over the subsets of
// the candidate's spheres); only when some candidate is not does one search walk every state
// reachable from the start, which settles the rest.
class EndPositions {
public:
    // The player's spheres per arm and group.
    using Counts = std::array<std::array<std::uint8_t, DragSearch::MaxGroups>, DragSearch::Arms>;

    EndPositions(const SolverSettings& settings, const BombTurns& bombs, const DragSearch::Setup& setup)
        : _settings(settings), _bombs(bombs), _setup(setup) {}

    // The reachable winning end positions from the start (every player sphere in the row);
    // false when the fallback search outgrew maxStates (the list then holds the proven ones).
    bool Find(std::size_t maxStates, std::vector<Counts>& out);
    // The fewest of the player's spheres that any balanced share of them puts on the plank,
    // reachable or not (-1: none balances): a bound for the solver's search.
    int FewestSpheres();
    // One share with that fewest number of spheres.
    const Counts& FewestShare() const { return _fewestShare; }

private:
    void Start();
    void Group(std::size_t g);
    void Distribute(std::size_t g, int arm, int left);
    void Leaf();
    bool StraightOrder() const;
    int Step(int left, int right) const;

    const SolverSettings& _settings;
    const BombTurns& _bombs;
    const DragSearch::Setup& _setup;
    std::array<int, DragSearch::Arms> _moment{};
    std::array<int, 2> _sum{}, _start{};
    std::vector<int> _within;
    int _most = 0;
    Counts _counts{};
    std::vector<std::pair<int, int>> _placed;  // arm, mass
    std::vector<Counts> _reached, _doubtful;
    bool _onlyFewest = false;
    int _fewest = -1;
    Counts _fewestShare{};
};

}  // namespace Controllers
