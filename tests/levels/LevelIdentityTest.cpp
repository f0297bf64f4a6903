/*
 * Checks when two authored levels count as the same puzzle. Most tests build small levels with the
 * fixtures and compare them through Identity, either as text keys, plain or mirrored, or as the
 * pairs Duplicates finds in a list. Each pair names the two levels by index and says whether the
 * match needed the mirror. The last two tests apply the same idea to the checker's reports and to
 * the level file the game loads, where no two levels may be equal.
 */
#include <gtest/gtest.h>

#include "content/LevelSolverSettings.h"
#include "content/SphereKinds.h"
#include "levels/LevelChecker.h"
#include "levels/LevelIdentity.h"
#include "gameplay/LevelsFile.h"
#include "levels/LevelToolFixtures.h"
#include "platform/Resources.h"

using namespace LevelToolFixtures;
using Configs::LevelData;
using Controllers::LevelIdentity;

namespace {
const LevelIdentity Identity{Content::AuthoredSolverSettings()};

LevelData Reordered() {  // level B's entries in another order
    LevelData level = Level({{3, 1}, {1, 2}}, {0, 2, 4, 5, 6});
    Disbalance(level, {{2, 5}, {4, 0}});
    return level;
}
// The reference level. Slot 1 stays hidden so that a case can drop a sphere there; the pivot's
// slot 3 is always shown by Level.
LevelData Base() {
    LevelData level = Level({{1, 2}, {3, 1}}, {0, 2, 4, 5, 6});
    Disbalance(level, {{4, 0}, {2, 5}});
    return level;
}
// The hidden slot 1 becomes 5, mass 4 moves from slot 0 to 6 and mass 2 from 5 to 1. The row of
// spheres has no sides, so it stays as in Base.
LevelData Mirrored() {  // slot s seen as 6 - s
    LevelData level = Level({{1, 2}, {3, 1}}, {0, 1, 2, 4, 6});
    Disbalance(level, {{4, 6}, {2, 1}});
    return level;
}
}  // namespace

TEST(LevelIdentity, LevelsThatPlayTheSameAreEqualUpToMirrorAndEntryOrder) {
    struct Case {
        const char* what;
        LevelData other;
        bool same;
        bool mirrored;
    };
    LevelData heavier = Base();
    heavier.spheres[1].ballTemplate = "Sphere4";
    // In a disbalance entry ballAmount holds the slot, not a count: mass 2 moves from slot 5 to 4.
    LevelData otherSlot = Base();
    otherSlot.disbalancedSpheres[1].ballAmount = 4;
    LevelData fallingExtra = Base();  // a disbalance sphere over a hidden stick falls past the plank
    fallingExtra.disbalancedSpheres.push_back({"Sphere6", 1});
    LevelData randomDraw = Base();
    randomDraw.randomDisbalance = true;
    LevelData splitEntries = Base();  // two entries of one kind count as one of two
    splitEntries.spheres = {{"Sphere1", 1}, {"Sphere3", 1}, {"Sphere1", 1}};
    // Differs from Base's mirror image by one stick, so neither the plain nor the mirrored
    // comparison may match.
    LevelData mirrorNotTwice = Mirrored();
    mirrorNotTwice.sticks[4] = false;
    const Case cases[] = {
        {"entries in another order", Reordered(), true, false},
        {"the mirror image", Mirrored(), true, true},
        {"a sphere over a hidden stick", fallingExtra, true, false},
        {"one kind in two entries", splitEntries, true, false},
        {"another mass", heavier, false, false},
        {"a disbalance sphere on another slot", otherSlot, false, false},
        {"the disbalance drawn at random", randomDraw, false, false},
        {"the mirror with a stick less", mirrorNotTwice, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto duplicates = Identity.Duplicates({Base(), c.other});
        // Stops here on a wrong count, since the checks below read duplicates[0].
        ASSERT_EQ(duplicates.size(), c.same ? 1u : 0u) << Identity.Key(c.other, false);
        if (!c.same) continue;
        EXPECT_EQ(duplicates[0].earlier, 0);
        EXPECT_EQ(duplicates[0].later, 1);
        EXPECT_EQ(duplicates[0].mirrored, c.mirrored);
    }
}

TEST(LevelIdentity, BombsCountByTheTiltsAtWhichThePlankTouchesThem) {
    // Masses and sticks are alike in all four levels, so only the bomb can make the keys differ.
    LevelData left = Level({{4, 1}, {6, 1}});
    Bombs(left, {UnderLeftEnd3});
    LevelData right = Level({{4, 1}, {6, 1}});
    Bombs(right, {UnderRightEnd3});
    LevelData none = Level({{4, 1}, {6, 1}});
    LevelData beyondReach = Level({{4, 1}, {6, 1}});
    Bombs(beyondReach, {{0, 5.0f, 0}});  // far above the pivot: never touched

    EXPECT_NE(Identity.Key(left, false), Identity.Key(right, false));
    // The bombs stand at x -3.3 and 3.4, not exact mirror points, yet the keys agree because the
    // touching tilts are what counts.
    EXPECT_EQ(Identity.Key(left, true), Identity.Key(right, false)) << "the mirror moves a bomb to the other end";
    EXPECT_EQ(Identity.Canonical(none), Identity.Canonical(beyondReach)) << "a bomb the plank never reaches changes nothing";
    EXPECT_NE(Identity.Canonical(none), Identity.Canonical(left));
}

TEST(LevelIdentity, TheCheckerRefusesTheLaterOfTwoEqualLevels) {
    const Controllers::LevelSolver solver(Content::AuthoredSolverSettings(), Content::SphereMasses());
    const Controllers::LevelChecker checker(solver);
    LevelData a = Level({{1, 1}, {2, 1}}), b = Level({{2, 1}, {1, 1}}), c = Level({{1, 1}, {3, 1}});
    a.uid = "a";
    b.uid = "b";
    c.uid = "c";
    // The equal pair is a and b, with c between them, so the match must be found across a gap and
    // be reported at index 2 only. Their different uids do not make them different levels.
    const auto reports = checker.CheckAll({a, c, b});
    EXPECT_TRUE(reports[0].Valid());
    EXPECT_TRUE(reports[1].Valid());
    ASSERT_EQ(reports[2].errors.size(), 1u);
    EXPECT_NE(reports[2].errors[0].find("the same level as level 0 (a)"), std::string::npos) << reports[2].errors[0];
}

TEST(LevelIdentity, TheShippedLevelsAreAllDifferent) {
    std::vector<LevelData> levels;
    ASSERT_TRUE(Configs::LevelsFile::Load(Platform::Resources::Root() + "/levels.json", Content::SphereTemplateNames(), levels));
    for (const auto& d : Identity.Duplicates(levels)) ADD_FAILURE() << "level " << d.later << " equals level " << d.earlier;
}
