/*
 * Translates between a level, a set of idea flags and the text that names them. Name and Parse
 * both walk Order and spell through Word, so a new idea must be added to both to survive the round
 * trip.
 */
#include "levels/LevelIdea.h"

namespace Controllers {

unsigned LevelIdeas::Of(const Configs::LevelData& level, const DifficultyFigures& figures) {
    unsigned ideas = Kinds;
    if (figures.stackingNeeded) ideas |= Stacking;
    for (int slot = 0; slot < Configs::LevelData::SlotCount; ++slot) {
        if (Configs::LevelData::IsStickSlot(slot) && !level.StickActive(slot)) ideas |= Pegs;
    }
    // The flag alone is not enough: without stored spheres there is no disbalance. A level gets
    // one of the two kinds, never both.
    if (level.disbalanced && !level.disbalancedSpheres.empty()) {
        ideas |= level.randomDisbalance ? RandomDisbalance : Disbalance;
    }
    if (!level.bombPositions.empty()) ideas |= Bombs;
    return ideas;
}

// Expects a single flag; a combination falls through to "kinds".
const char* LevelIdeas::Word(unsigned idea) {
    switch (idea) {
        case Stacking: return "stacking";
        case Pegs: return "pegs";
        case Disbalance: return "disbalance";
        case RandomDisbalance: return "random-disbalance";
        case Bombs: return "bombs";
        default: return "kinds";
    }
}

std::string LevelIdeas::Name(unsigned ideas) {
    std::string text;
    for (unsigned idea : Order) {
        if (!(ideas & idea)) continue;
        if (!text.empty()) text += '+';
        text += Word(idea);
    }
    return text.empty() ? "kinds" : text;
}

bool LevelIdeas::Parse(const std::string& text, unsigned& ideas) {
    ideas = Kinds;
    std::size_t at = 0;
    // The <= lets an empty last word through, so "" and "pegs+" fail as unknown words. For
    // "pegs+bombs" at goes 0, 5, 11 and stops past the length of 10. On failure ideas may already
    // hold some flags.
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('+', at), text.size());
        const std::string word = text.substr(at, end - at);
        bool known = word == "kinds";
        for (unsigned idea : Order) {
            if (word == Word(idea)) {
                ideas |= idea;
                known = true;
            }
        }
        if (!known) return false;
        at = end + 1;
    }
    // A random draw may take any slot the stick list names, and a hidden stick is one it names.
    if ((ideas & RandomDisbalance) && (ideas & Pegs)) return false;
    return !((ideas & Disbalance) && (ideas & RandomDisbalance));
}

}  // namespace Controllers
