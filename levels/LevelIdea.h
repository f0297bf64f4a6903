#pragma once
#include <string>

#include "gameplay/LevelData.h"
#include "levels/LevelDifficulty.h"

namespace Controllers {

// The ideas a level is built from, as a designer names them. Every level has kinds (the masses
// of its row); the others are what it adds.
enum LevelIdea : unsigned {
    Kinds = 0,
    Stacking = 1u << 0,          // every winning placement stacks a sphere on another
    Pegs = 1u << 1,              // sticks taken away
    Disbalance = 1u << 2,        // spheres on the plank from the start, where the level says
    RandomDisbalance = 1u << 3,  // ... or drawn anew at every build
    Bombs = 1u << 4,
};
inline constexpr unsigned AllIdeas = Stacking | Pegs | Disbalance | RandomDisbalance | Bombs;

class LevelIdeas {
public:
    static unsigned Of(const Configs::LevelData& level, const DifficultyFigures& figures);
    // "kinds", "pegs+bombs", ... in a fixed order.
    static std::string Name(unsigned ideas);
    // The inverse of Name; false on an unknown word or on ideas that cannot meet in one level
    // (both kinds of disbalance; pegs taken away with a random disbalance, which may draw any slot).
    static bool Parse(const std::string& text, unsigned& ideas);
    // The single ideas in the order the names and the chart list them.
    static constexpr unsigned Order[] = {Stacking, Pegs, Disbalance, RandomDisbalance, Bombs};
    static const char* Word(unsigned idea);
};

}  // namespace Controllers
