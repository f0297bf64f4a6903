#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "levels/BombTurns.h"
#include "levels/LevelSolver.h"

namespace Controllers {

// Random play on one plank: a sphere taken at random from the row (each waiting sphere equally
// likely) goes onto a peg taken at random (each peg equally likely), until the level is won, a
// turn of the plank touches a bomb or the row is used up. The pegs are the arms whose plank stick
// is shown: an arm keeps exactly one free peg, its stick or the top of its stack, and a hidden
// stick never gets a stack (a sphere over it falls past the plank). So the two arms' sums and the
// spheres still waiting make the whole state, and one solved state serves every start.
class RandomPlay {
public:
    static constexpr int MaxKinds = 8;
    struct Outcome {
        double win = 0, bomb = 0;  // shares of the plays from a state
    };
    struct Start {
        int left = 0, right = 0;                 // the arms' sums
        std::array<int, MaxKinds> waiting{};     // spheres in the row, per mass of `masses`
    };

    // masses: the row's distinct masses; lengths: lever lengths of the shown arms' sticks
    // (negative on the left arm).
    RandomPlay(const LevelSolver& solver, const BombTurns& bombs, std::vector<int> masses, std::vector<int> lengths,
               std::size_t maxStates);

    // The exact shares; false (and nothing in out) once the states outgrow maxStates.
    bool Exact(const Start& start, Outcome& out);
    // The shares over `plays` games from a fixed seed.
    Outcome Sampled(const Start& start, int plays, std::uint32_t seed) const;

private:
    struct State {
        int left = 0, right = 0;
        std::array<std::uint8_t, MaxKinds> waiting{};
        int remaining = 0;
    };
    static std::uint64_t Key(const State& s);
    int Step(int left, int right) const;
    static State Begin(const Start& start);                       // nothing placed yet
    void Place(State& s, std::size_t kind, int length) const;  // one sphere of a kind on a peg
    Outcome From(const State& s, int step);

    const LevelSolver& _solver;
    const BombTurns& _bombs;
    std::vector<int> _masses, _lengths;
    std::size_t _maxStates;
    bool _overflow = false;
    std::unordered_map<std::uint64_t, Outcome> _memo;
};

}  // namespace Controllers
