/*
 * Works out what a level's plain data means: how many spheres the row holds, which stick slots
 * count, what a random draw puts where and which numbers break the authored limits. RandomizeBalls
 * and RandomizeDisbalance rewrite the entries in place, while StickErrors and LimitErrors only
 * collect lines of text. The slot rules in StickActive and DisbalanceCandidates are shared, so a
 * change there reaches more than one of drawing, validation and placement. LimitErrors expects a
 * random level's counts to be handed out already.
 */
#include "gameplay/LevelData.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/Log.h"
#include "platform/Random.h"

namespace Configs {
namespace {
std::string Named(const LevelData& level) { return "Level \"" + level.uid + "\": "; }

// Slots past 6 name no stick, however long the list.
int NamedSlots(const LevelData& level) {
    // A shorter list lowers the count: four entries name slots 0 to 3, so random draws then stay
    // on the left arm.
    return std::min(static_cast<int>(level.sticks.size()), LevelData::SlotCount);
}
}  // namespace

int LevelData::GetFullAmount() const {
    if (randomized) return rndAmount;
    int sum = 0;
    for (const auto& entry : spheres) sum += entry.ballAmount;
    return sum;
}

bool LevelData::RandomizeBalls() {
    if (static_cast<int>(spheres.size()) < RandomKinds) {
        Platform::Log::Error(Named(*this) + "RandomizeBalls needs " + std::to_string(RandomKinds) +
                             " sphere kinds, the level has " + std::to_string(spheres.size()) +
                             "; the counts are left as they are");
        return false;
    }
    // Old counts go first, including those of kinds past the third, which the draw below cannot
    // raise; a zero or negative rndAmount therefore leaves an empty row.
    for (auto& entry : spheres) entry.ballAmount = 0;
    // Each sphere picks its kind on its own, so with rndAmount 5 the counts may come out as 2, 0
    // and 3. The indexing relies on Range leaving out its upper bound.
    for (int i = 0; i < rndAmount; ++i) spheres[Platform::Random::Range(0, RandomKinds)].ballAmount += 1;
    return true;
}

void LevelData::RandomizeDisbalance() {
    const std::vector<int> candidates = DisbalanceCandidates();
    const int limit = NamedSlots(*this);
    if (disbalancedSpheres.size() > candidates.size()) {
        Platform::Log::Error(Named(*this) + std::to_string(disbalancedSpheres.size()) +
                             " random disbalance spheres but only " + std::to_string(candidates.size()) +
                             " stick slots to draw from; the last " +
                             std::to_string(disbalancedSpheres.size() - candidates.size()) + " are left out");
    }
    if (spheres.empty() && !disbalancedSpheres.empty()) {
        Platform::Log::Error(Named(*this) + "random disbalance has no sphere kinds to draw from; "
                                            "the spheres keep their templates");
    }
    std::set<int> used;
    for (std::size_t i = 0; i < disbalancedSpheres.size(); ++i) {
        auto& entry = disbalancedSpheres[i];
        if (!spheres.empty()) {
            // Kinds are drawn from the whole list, with repeats, and a kind whose count is 0 can
            // come up too.
            entry.ballTemplate = spheres[Platform::Random::Range(0, static_cast<int>(spheres.size()))].ballTemplate;
        }
        // Must come before the slot draw: once each candidate is used, the redraw loop below would
        // not end.
        if (i >= candidates.size()) {
            entry.ballAmount = NoSlot;
            continue;
        }
        // A free candidate is left (checked above), so the redraw ends.
        int slot = Platform::Random::Range(0, limit);
        while (slot == PivotSlot || used.count(slot)) slot = Platform::Random::Range(0, limit);
        entry.ballAmount = slot;
        used.insert(slot);
    }
}

std::vector<std::string> LevelData::StickErrors() const {
    std::vector<std::string> lines;
    if (static_cast<int>(sticks.size()) > SlotCount) {
        lines.push_back(Named(*this) + "Sticks has " + std::to_string(sticks.size()) + " entries; a plank has " +
                        std::to_string(SlotCount) + " stick slots, the entries past slot 6 are ignored");
    }
    for (std::size_t i = 0; i < disbalancedSpheres.size(); ++i) {
        const int slot = disbalancedSpheres[i].ballAmount;
        if (!IsStickSlot(slot)) {
            lines.push_back(Named(*this) + "disbalance sphere " + std::to_string(i) + " names stick slot " +
                            std::to_string(slot) + ", which holds no stick; it is left out");
        } else if (!StickActive(slot)) {
            lines.push_back("Necessary stick is turned off");
        }
    }
    return lines;
}

void LevelData::CheckForErrors() const {
    for (const auto& line : StickErrors()) Platform::Log::Error(line);
}

std::vector<std::string> LevelData::LimitErrors() const {
    std::vector<std::string> lines;
    auto add = [&](const std::string& text) { lines.push_back(Named(*this) + text); };
    const std::string most = std::to_string(MaxRowSpheres);
    if (rndAmount < 0) add("rndAmount is negative");
    else if (rndAmount > MaxRowSpheres) add("rndAmount " + std::to_string(rndAmount) + " is more than the " + most + " spheres a level holds");
    // Wide enough for the sum of many large counts; negative counts add 0, so they cannot hide an
    // excess in another entry.
    long long row = 0;
    for (std::size_t i = 0; i < spheres.size(); ++i) {
        const int amount = spheres[i].ballAmount;
        if (amount < 0) add("sphere entry " + std::to_string(i) + " has a negative count");
        else if (amount > MaxRowSpheres) add("sphere entry " + std::to_string(i) + " has " + std::to_string(amount) + " spheres; a level holds at most " + most);
        row += std::max(0, amount);
    }
    // A single entry over the limit has its own line above, and a random level is held through
    // rndAmount and the stored sum, so neither gets this one.
    if (!randomized && row > MaxRowSpheres && spheres.size() > 1) {
        add("the sphere entries hold " + std::to_string(row) + " spheres; a level holds at most " + most);
    }
    if (static_cast<int>(disbalancedSpheres.size()) > MaxDisbalanceSpheres) {
        add(std::to_string(disbalancedSpheres.size()) + " disbalance spheres; a level holds at most " +
            std::to_string(MaxDisbalanceSpheres));
    }
    if (static_cast<int>(bombPositions.size()) > MaxBombs) {
        add(std::to_string(bombPositions.size()) + " bombs; a level holds at most " + std::to_string(MaxBombs));
    }
    for (std::size_t i = 0; i < bombPositions.size(); ++i) {
        const LevelPoint& p = bombPositions[i];
        // Written as a test for being near, so a NaN coordinate fails the comparison and is
        // reported; exactly 10 still passes.
        const bool near = std::fabs(p.x) <= BombReach && std::fabs(p.y) <= BombReach && std::fabs(p.z) <= BombReach;
        if (!near) add("bomb " + std::to_string(i) + " stands more than " + std::to_string(static_cast<int>(BombReach)) + " units from the plank");
    }
    if (randomized) {
        if (static_cast<int>(spheres.size()) < RandomKinds) {
            add("random mode needs " + std::to_string(RandomKinds) + " sphere kinds, the level has " +
                std::to_string(spheres.size()));
        }
        int stored = 0;
        for (const auto& entry : spheres) stored += std::max(0, entry.ballAmount);
        // The sum covers all entries: with rndAmount 5, stored counts of 2, 2 and 1 pass while 2,
        // 2 and 0 give an error.
        if (stored != rndAmount) {
            add("random mode hands out " + std::to_string(rndAmount) + " spheres but the stored counts sum to " +
                std::to_string(stored) + " (run randomize)");
        }
    }
    if (disbalanced && randomDisbalance) {
        const auto candidates = DisbalanceCandidates();
        if (disbalancedSpheres.size() > candidates.size()) {
            add(std::to_string(disbalancedSpheres.size()) + " random disbalance spheres but only " +
                std::to_string(candidates.size()) + " stick slots to draw from");
        }
        if (spheres.empty() && !disbalancedSpheres.empty()) add("random disbalance has no sphere kinds to draw from");
        // A draw may land on any candidate, so each one needs a visible stick, even when there are
        // fewer entries than candidates.
        for (int slot : candidates) {
            if (!StickActive(slot)) {
                add("random disbalance may draw slot " + std::to_string(slot) + ", whose stick is hidden");
            }
        }
    }
    return lines;
}

bool LevelData::IsStickSlot(int slot) { return Controllers::StickSlots::IsStick(slot); }

bool LevelData::StickActive(int slot) const {
    if (!IsStickSlot(slot)) return false;
    // The size test comes first, as it keeps the index inside a short list.
    return slot >= static_cast<int>(sticks.size()) || sticks[slot];
}

std::vector<int> LevelData::DisbalanceCandidates() const {
    std::vector<int> slots;
    // Seven named slots give 0, 1, 2, 4, 5 and 6; slots with a hidden stick stay in, as only the
    // pivot is skipped.
    for (int slot = 0; slot < NamedSlots(*this); ++slot) {
        if (slot != PivotSlot) slots.push_back(slot);
    }
    return slots;
}

std::vector<DisbalancePlacement> LevelData::DisbalancePlacements() const {
    std::vector<DisbalancePlacement> placements;
    // Counts the spheres seen per slot so far, which gives the stacking height: slots 2, 3, 2
    // yield entry 0 at height 1, nothing for entry 1, and entry 2 at height 2.
    int perSlot[SlotCount] = {};
    for (std::size_t i = 0; i < disbalancedSpheres.size(); ++i) {
        const auto& entry = disbalancedSpheres[i];
        if (!IsStickSlot(entry.ballAmount)) continue;
        const int height = ++perSlot[entry.ballAmount];
        // A sphere over a hidden stick is still listed and still raises the height of the next one
        // on that slot; callers decide by stickActive.
        placements.push_back({static_cast<int>(i), entry.ballTemplate, entry.ballAmount, height,
                              StickActive(entry.ballAmount)});
    }
    return placements;
}

}  // namespace Configs
