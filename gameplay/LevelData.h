#pragma once
#include <string>
#include <vector>

#include "gameplay/StickSlots.h"

namespace Configs {

// One entry of a level's sphere list. In the player's list `ballAmount` counts the spheres of
// this kind; in the disbalance list it names the stick slot the sphere starts on.
struct BallOnLevelData {
    std::string ballTemplate;
    int ballAmount = 0;
};

// A position relative to the level's origin, in world units.
struct LevelPoint {
    float x = 0, y = 0, z = 0;
    bool operator==(const LevelPoint&) const = default;
};

// Where level building puts one disbalance sphere: n units above the stick of `slot`
// (the first sphere on a slot has height 1, the next one stacks on it with 2).
struct DisbalancePlacement {
    int entry = 0;  // index in disbalancedSpheres
    std::string ballTemplate;
    int slot = 0;
    int height = 1;
    bool stickActive = true;  // false: the level hides that stick, so the sphere finds nothing to glue to
};

// One authored level as plain data: the fields of the scene's LevelConfig asset with sphere
// templates named rather than referenced, so the level file, the authoring tool and the tests
// share one model. Stick slots: 0..2 the left arm, 3 the pivot (no stick), 4..6 the right arm.
struct LevelData {
    static constexpr int SlotCount = Controllers::StickSlots::Count;
    static constexpr int PivotSlot = Controllers::StickSlots::Pivot;
    // A disbalance entry that a random draw could not seat: level building leaves it out.
    static constexpr int NoSlot = -1;
    // RandomizeBalls hands spheres out over the first three kinds only.
    static constexpr int RandomKinds = 3;
    // The authored limits a level is held to before the game builds it: the row of spheres holds
    // two rows of four, a few bombs stand around the plank, none far from it.
    static constexpr int MaxRowSpheres = 8;
    static constexpr int MaxDisbalanceSpheres = 8;
    static constexpr int MaxBombs = 6;
    static constexpr float BombReach = 10.0f;  // world units from the level's origin, each axis

    std::string uid;
    bool randomized = false;
    int rndAmount = 0;
    bool disbalanced = false;
    bool randomDisbalance = false;
    std::vector<BallOnLevelData> disbalancedSpheres;
    std::vector<BallOnLevelData> spheres;
    std::vector<bool> sticks;
    bool hasBombs = false;  // false: the level has no bomb list at all
    std::vector<LevelPoint> bombPositions;

    // The row size the player's spheres are centred for: rndAmount in random mode, else the
    // sum of the stored counts.
    int GetFullAmount() const;

    // Authoring operation: hands rndAmount spheres out over the first three kinds at random.
    // Fewer than three kinds: logs an error and leaves the counts alone (returns false).
    bool RandomizeBalls();

    // Redraws every disbalance entry: a kind from the player's list and a distinct stick slot
    // from the candidates. Entries beyond the number of candidates get NoSlot, with an error line;
    // with no kinds to draw from an entry keeps its template.
    void RandomizeDisbalance();

    // Logs each authoring error of the stick list and the disbalance slots ("Necessary stick is
    // turned off" for a disbalance sphere over a hidden stick). Changes nothing.
    void CheckForErrors() const;

    // The lines CheckForErrors logs, for tools that collect rather than log them.
    std::vector<std::string> StickErrors() const;

    // The one validation of a level's numbers, for the game and the level tool alike: sphere
    // amounts, random amounts, disbalance entries and bomb places within the authored limits
    // above, and the rules of random mode and random disbalance. A level with any of these is
    // refused when the level file is read. (CheckForErrors' lines are warnings: play goes on.)
    std::vector<std::string> LimitErrors() const;

    // 0..2 and 4..6: slots that hold a stick.
    static bool IsStickSlot(int slot);
    // A stick slot whose stick the level shows (slots past the end of a short list are shown).
    bool StickActive(int slot) const;
    // The slots RandomizeDisbalance draws from: the stick slots the Sticks list names.
    std::vector<int> DisbalanceCandidates() const;
    // The disbalance spheres level building places, in list order; entries that name no stick
    // slot are left out (CheckForErrors reports them).
    std::vector<DisbalancePlacement> DisbalancePlacements() const;
};

}  // namespace Configs
