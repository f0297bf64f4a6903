/*
 * Turns a level into a text key of what matters for play, so that equal levels can be found by
 * comparing strings. The key joins the row, the sticks, the disbalance and the bombs' effect on
 * the plank; the uid plays no part. Each level has a plain and a mirrored key, and the smaller of
 * the two stands for both.
 */
#include "levels/LevelIdentity.h"

#include <algorithm>
#include <map>
#include <utility>

#include "levels/BombTurns.h"

namespace Controllers {
namespace {
using Configs::LevelData;

// Its own inverse: with seven slots 0 and 6 trade places and the pivot, 3, stays put.
int Mirror(int slot, bool mirrored) { return mirrored ? LevelData::SlotCount - 1 - slot : slot; }

// Entries of one template are summed and sorted by name, so 2 a, 1 b, 1 a reads "row 3xa 1xb". The
// row has no left or right, hence no mirrored form.
std::string RowKey(const LevelData& level) {
    std::map<std::string, int> counts;
    for (const auto& entry : level.spheres) {
        if (entry.ballAmount > 0) counts[entry.ballTemplate] += entry.ballAmount;
    }
    std::string text = "row";
    for (const auto& [name, count] : counts) text.append(" ").append(std::to_string(count)).append("x").append(name);
    return text;
}

std::string SticksKey(const LevelData& level, bool mirrored) {
    std::string text = " sticks ";
    for (int slot = 0; slot < LevelData::SlotCount; ++slot) {
        const int seen = Mirror(slot, mirrored);
        text += seen == LevelData::PivotSlot ? '|' : (level.StickActive(seen) ? 'o' : '.');
    }
    return text;
}

std::string DisbalanceKey(const LevelData& level, bool mirrored) {
    if (!level.disbalanced || level.disbalancedSpheres.empty()) return "";
    if (level.randomDisbalance) {
        // A fresh draw at every build: what counts is how many, from which kinds, onto which slots.
        std::vector<std::string> kinds;
        for (const auto& entry : level.spheres) kinds.push_back(entry.ballTemplate);
        std::sort(kinds.begin(), kinds.end());
        std::vector<int> slots;
        for (int slot : level.DisbalanceCandidates()) slots.push_back(Mirror(slot, mirrored));
        // Sorted after mirroring, since mirroring reverses the order and equal sets of slots must
        // read alike.
        std::sort(slots.begin(), slots.end());
        std::string text = " random " + std::to_string(level.disbalancedSpheres.size()) + " of";
        for (const auto& kind : kinds) text.append(" ").append(kind);
        text += " onto";
        for (int slot : slots) text.append(" ").append(std::to_string(slot));
        return text;
    }
    std::vector<std::pair<int, std::string>> placed;
    for (const auto& p : level.DisbalancePlacements()) {
        // A sphere on a hidden stick is left out; if none remains, the level reads like one
        // without a disbalance.
        if (p.stickActive) placed.push_back({Mirror(p.slot, mirrored), p.ballTemplate});
    }
    if (placed.empty()) return "";
    std::sort(placed.begin(), placed.end());
    std::string text = " start";
    for (const auto& [slot, name] : placed) text.append(" ").append(name).append("@").append(std::to_string(slot));
    return text;
}

// Bombs are compared by the plank steps and arcs they touch, not by their coordinates, so two
// places with the same effect are equal and bombs that touch nothing add no text. Mirroring reads
// both patterns backwards.
std::string BombsKey(const LevelData& level, const SolverSettings& settings, bool mirrored) {
    const BombTurns turns(settings, level.bombPositions);
    const auto rest = turns.RestUnion();
    const auto arc = turns.ArcUnion();
    std::string text;
    for (int i = 0; i < BombTurns::Steps; ++i) text += rest[mirrored ? BombTurns::Steps - 1 - i : i] ? 'x' : '-';
    text += '/';
    for (int i = 0; i < BombTurns::Arcs; ++i) text += arc[mirrored ? BombTurns::Arcs - 1 - i : i] ? 'x' : '-';
    return text.find('x') == std::string::npos ? "" : " bombs " + text;
}
}  // namespace

std::string LevelIdentity::Key(const LevelData& level, bool mirrored) const {
    return RowKey(level) + SticksKey(level, mirrored) + DisbalanceKey(level, mirrored) +
           BombsKey(level, _settings, mirrored);
}

// A mirror image has the same two keys in swapped roles, so the minimum is the same for both.
std::string LevelIdentity::Canonical(const LevelData& level) const {
    return std::min(Key(level, false), Key(level, true));
}

std::vector<LevelDuplicate> LevelIdentity::Duplicates(const std::vector<LevelData>& levels) const {
    std::map<std::string, int> first;  // canonical key to the first level that has it
    std::vector<LevelDuplicate> duplicates;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int id = static_cast<int>(i);
        // emplace leaves an existing entry alone, so each repeat is paired with the earliest
        // level: equal levels 0, 2 and 5 give 0-2 and 0-5.
        const auto [at, fresh] = first.emplace(Canonical(levels[i]), id);
        if (fresh) continue;
        const int earlier = at->second;
        // The canonical keys already match, so differing plain keys mean that the later level is
        // the mirror image.
        duplicates.push_back({earlier, id, Key(levels[i], false) != Key(levels[static_cast<std::size_t>(earlier)], false)});
    }
    return duplicates;
}

}  // namespace Controllers
