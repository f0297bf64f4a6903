/*
 * Checks the rules a level description applies to itself, with no game booted: counting and
 * drawing spheres, drawing disbalance slots, reporting bad entries and turning entries into
 * placements. In the disbalance list ballAmount holds a stick slot, not a count. Slots 0 to 2 are
 * the left arm, 3 is the pivot and 4 to 6 the right arm. Draws come from the shared random
 * generator, so the tests that depend on them seed it first, and log captures are opened before
 * the calls whose messages they count.
 */
#include <gtest/gtest.h>

#include <set>

#include "gameplay/LevelData.h"
#include "platform/Log.h"
#include "platform/Random.h"

using Configs::LevelData;

namespace {
// Leaves the random and disbalance flags at their defaults; a test that needs them sets them
// itself. The default stick list shows all seven slots.
LevelData Level(std::vector<Configs::BallOnLevelData> spheres, std::vector<bool> sticks = std::vector<bool>(7, true)) {
    LevelData level;
    level.uid = "test";
    level.spheres = std::move(spheres);
    level.sticks = std::move(sticks);
    return level;
}
}  // namespace

TEST(LevelData, FullAmountCountsStoredSpheresOrTheRandomAmount) {
    LevelData level = Level({{"Sphere1", 1}, {"Sphere2", 1}, {"Sphere3", 1}});
    EXPECT_EQ(level.GetFullAmount(), 3);
    level.randomized = true;
    level.rndAmount = 5;
    EXPECT_EQ(level.GetFullAmount(), 5);  // the row is centred for 5 while 3 are stored
    EXPECT_EQ(Level({}).GetFullAmount(), 0);
}

// The stored counts of the first three kinds sum to 6, so a total of 7 can only come from a new
// draw. The fourth kind falls from 3 to 0, because the draw clears the kinds it does not hand out
// to.
TEST(LevelData, RandomizeBallsHandsOutTheRandomAmountOverTheFirstThreeKinds) {
    Platform::Random::Seed(11);
    LevelData level = Level({{"Sphere1", 4}, {"Sphere2", 0}, {"Sphere3", 2}, {"Sphere4", 3}});
    level.rndAmount = 7;
    // The same level is drawn again each round, so counts left from the round before must not add
    // to the new total.
    for (int round = 0; round < 50; ++round) {
        ASSERT_TRUE(level.RandomizeBalls());
        EXPECT_EQ(level.spheres[0].ballAmount + level.spheres[1].ballAmount + level.spheres[2].ballAmount, 7);
        EXPECT_EQ(level.spheres[3].ballAmount, 0);
    }
    // An amount of zero is a valid draw: the call succeeds and clears the counts instead of
    // keeping the old ones.
    level.rndAmount = 0;
    ASSERT_TRUE(level.RandomizeBalls());
    for (const auto& entry : level.spheres) EXPECT_EQ(entry.ballAmount, 0);
}

TEST(LevelData, RandomizeBallsWithFewerThanThreeKindsChangesNothing) {
    Platform::LogCapture log;
    LevelData level = Level({{"Sphere1", 2}, {"Sphere2", 1}});
    level.rndAmount = 6;
    EXPECT_FALSE(level.RandomizeBalls());
    EXPECT_EQ(level.spheres[0].ballAmount, 2);
    EXPECT_EQ(level.spheres[1].ballAmount, 1);
    // Counted before the empty level is tried below, so the single error belongs to the two-kind
    // level alone.
    EXPECT_EQ(log.CountLevel(Platform::Log::Level::Error), 1);
    EXPECT_TRUE(log.Has("RandomizeBalls needs 3 sphere kinds, the level has 2"));
    LevelData empty = Level({});
    EXPECT_FALSE(empty.RandomizeBalls());
}

// Each draw must give three different slots. Over 200 seeds the slots seen must also add up to all
// six outside the pivot, which shows that none of them is left out of the draw.
TEST(LevelData, RandomDisbalanceDrawsDistinctSlotsNeverThePivot) {
    Platform::LogCapture log;
    LevelData level = Level({{"Sphere1", 1}, {"Sphere2", 1}, {"Sphere3", 1}});
    level.disbalanced = level.randomDisbalance = true;
    // The three entries start on the same slot and kind, so distinct slots and other kinds can
    // only come from the draw.
    level.disbalancedSpheres = {{"Sphere1", 0}, {"Sphere1", 0}, {"Sphere1", 0}};
    std::set<int> seenSlots;
    std::set<std::string> seenKinds;
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        Platform::Random::Seed(seed);
        level.RandomizeDisbalance();
        std::set<int> slots;
        for (const auto& entry : level.disbalancedSpheres) {
            EXPECT_TRUE(LevelData::IsStickSlot(entry.ballAmount)) << entry.ballAmount;
            slots.insert(entry.ballAmount);
            seenSlots.insert(entry.ballAmount);
            seenKinds.insert(entry.ballTemplate);
        }
        EXPECT_EQ(slots.size(), 3u);
    }
    EXPECT_EQ(seenSlots, (std::set<int>{0, 1, 2, 4, 5, 6}));
    EXPECT_EQ(seenKinds, (std::set<std::string>{"Sphere1", "Sphere2", "Sphere3"}));
    EXPECT_EQ(log.CountLevel(Platform::Log::Level::Error), 0);
}

TEST(LevelData, RandomDisbalanceDrawsOnlyTheSlotsTheSticksListNames) {
    // Three entries name the left arm only; nine entries name no more than the seven slots.
    LevelData shortList = Level({{"Sphere1", 1}}, {true, true, true});
    shortList.disbalancedSpheres = {{"Sphere1", 0}, {"Sphere1", 0}};
    LevelData longList = Level({{"Sphere1", 1}}, std::vector<bool>(9, true));
    // Six entries for six candidates use up every slot, so each seed must yield the whole set. A
    // draw of 7 or 8 from the list's tail, or of the pivot, would break the equality.
    longList.disbalancedSpheres = std::vector<Configs::BallOnLevelData>(6, {"Sphere1", 0});
    for (std::uint32_t seed = 0; seed < 100; ++seed) {
        Platform::Random::Seed(seed);
        shortList.RandomizeDisbalance();
        for (const auto& entry : shortList.disbalancedSpheres) EXPECT_LT(entry.ballAmount, 3);
        longList.RandomizeDisbalance();
        std::set<int> slots;
        for (const auto& entry : longList.disbalancedSpheres) slots.insert(entry.ballAmount);
        EXPECT_EQ(slots, (std::set<int>{0, 1, 2, 4, 5, 6}));
    }
}

TEST(LevelData, RandomDisbalanceWithTooFewSlotsLeavesTheSurplusOut) {
    // A two-entry list names slots 0 and 1 only: two candidates for four entries, and no endless redraw.
    Platform::LogCapture log;
    Platform::Random::Seed(5);
    LevelData level = Level({{"Sphere2", 1}}, {true, true});
    level.disbalancedSpheres = std::vector<Configs::BallOnLevelData>(4, {"Sphere1", 0});
    level.RandomizeDisbalance();
    // Compared as a set, because the draw may hand out slots 0 and 1 in either order.
    EXPECT_EQ(std::set<int>({level.disbalancedSpheres[0].ballAmount, level.disbalancedSpheres[1].ballAmount}),
              (std::set<int>{0, 1}));
    EXPECT_EQ(level.disbalancedSpheres[2].ballAmount, LevelData::NoSlot);
    EXPECT_EQ(level.disbalancedSpheres[3].ballAmount, LevelData::NoSlot);
    // The kind is drawn even for entries that get no slot: all four started as Sphere1 and end as
    // Sphere2, the only kind the level stores.
    for (const auto& entry : level.disbalancedSpheres) EXPECT_EQ(entry.ballTemplate, "Sphere2");
    EXPECT_TRUE(log.Has("4 random disbalance spheres but only 2 stick slots to draw from; the last 2 are left out"));
    // Level building leaves them out.
    EXPECT_EQ(level.DisbalancePlacements().size(), 2u);

    // No sticks at all, no kinds to draw from.
    LevelData bare = Level({}, {});
    bare.disbalancedSpheres = {{"Sphere1", 4}};
    bare.RandomizeDisbalance();
    EXPECT_EQ(bare.disbalancedSpheres[0].ballAmount, LevelData::NoSlot);
    // With no kinds to choose from the entry keeps its old template, while its slot is still
    // cleared to NoSlot.
    EXPECT_EQ(bare.disbalancedSpheres[0].ballTemplate, "Sphere1");
    EXPECT_TRUE(log.Has("no sphere kinds to draw from"));
}

// Errors are counted per sphere and not per stick: two entries name the hidden slot 5 and give two
// errors, while the one on the shown slot 1 gives none.
TEST(LevelData, CheckForErrorsLogsEachDisbalanceSphereOverAHiddenStick) {
    Platform::LogCapture log;
    LevelData level = Level({{"Sphere1", 1}}, {true, true, true, true, true, false, true});
    level.disbalancedSpheres = {{"Sphere1", 5}, {"Sphere2", 1}, {"Sphere3", 5}};
    level.CheckForErrors();
    EXPECT_EQ(log.Count("Necessary stick is turned off"), 2);
    EXPECT_EQ(log.CountLevel(Platform::Log::Level::Error), 2);
    // Checked whether or not the level is disbalanced, and nothing changes.
    EXPECT_FALSE(level.disbalanced);
    EXPECT_EQ(level.disbalancedSpheres[0].ballAmount, 5);
}

TEST(LevelData, CheckForErrorsReportsSlotsThatHoldNoStick) {
    Platform::LogCapture log;
    // A 3-entry list: slot 5 lies past its end and is a shown stick, not an error.
    LevelData level = Level({{"Sphere1", 1}}, {true, true, true});
    // One entry for each case: the pivot, a slot past the short list, a slot past the plank and a
    // negative one. Only the second is usable, which leaves three errors.
    level.disbalancedSpheres = {{"Sphere1", 3}, {"Sphere1", 5}, {"Sphere1", 9}, {"Sphere1", -1}};
    level.CheckForErrors();
    EXPECT_EQ(log.CountLevel(Platform::Log::Level::Error), 3);
    EXPECT_TRUE(log.Has("disbalance sphere 0 names stick slot 3, which holds no stick; it is left out"));
    EXPECT_TRUE(log.Has("disbalance sphere 2 names stick slot 9"));
    EXPECT_TRUE(log.Has("disbalance sphere 3 names stick slot -1"));
    EXPECT_EQ(log.Count("Necessary stick is turned off"), 0);

    const auto placements = level.DisbalancePlacements();
    ASSERT_EQ(placements.size(), 1u);
    // The entry number is the position in the original list, so it stays 1 even though this is the
    // first placement returned.
    EXPECT_EQ(placements[0].entry, 1);
    EXPECT_EQ(placements[0].slot, 5);
    EXPECT_TRUE(placements[0].stickActive);
}

TEST(LevelData, SticksListLongerThanSevenIsReportedAndItsTailIgnored) {
    Platform::LogCapture log;
    LevelData level = Level({{"Sphere1", 1}}, std::vector<bool>(9, false));
    // One shown stick among hidden ones proves that StickActive reads the flags within the seven
    // slots and answers false beyond them.
    level.sticks[4] = true;
    level.CheckForErrors();
    EXPECT_EQ(log.CountLevel(Platform::Log::Level::Error), 1);
    EXPECT_TRUE(log.Has("Sticks has 9 entries; a plank has 7 stick slots"));
    EXPECT_TRUE(level.StickActive(4));
    EXPECT_FALSE(level.StickActive(7));
    // Candidates depend on the list's length and not on its flags, so hidden slots can be drawn
    // too.
    EXPECT_EQ(level.DisbalanceCandidates(), (std::vector<int>{0, 1, 2, 4, 5, 6}));
}

// Height counts earlier entries on the same slot in list order. The third entry lands at height 2
// on slot 1, although an entry for slot 4 stands between the two.
TEST(LevelData, DisbalanceSpheresOnOneSlotStack) {
    LevelData level = Level({{"Sphere1", 1}}, {true, false, true});
    level.disbalancedSpheres = {{"Sphere1", 1}, {"Sphere2", 4}, {"Sphere3", 1}};
    const auto placements = level.DisbalancePlacements();
    ASSERT_EQ(placements.size(), 3u);
    EXPECT_EQ(placements[0].height, 1);
    EXPECT_FALSE(placements[0].stickActive);  // a hidden stick: the sphere keeps falling
    EXPECT_EQ(placements[1].height, 1);
    EXPECT_EQ(placements[2].height, 2);
    EXPECT_EQ(placements[2].ballTemplate, "Sphere3");
}

TEST(LevelData, LimitErrorsCoverRandomModeAndRandomDisbalance) {
    // Five list entries cover slots 0 to 4. Without the pivot that leaves 0, 1, 2 and 4, hence
    // four candidates for five spheres, with the hidden slot 2 among them.
    LevelData level = Level({{"Sphere1", 2}, {"Sphere2", 1}}, {true, true, false, true, true});
    level.randomized = true;
    level.rndAmount = 4;
    level.disbalanced = level.randomDisbalance = true;
    level.disbalancedSpheres = std::vector<Configs::BallOnLevelData>(5, {"Sphere1", 0});
    const auto errors = level.LimitErrors();
    // Matches part of a message, so the order of the errors and the words around the text are free
    // to change.
    auto has = [&](const std::string& text) {
        for (const auto& e : errors) if (e.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("random mode needs 3 sphere kinds, the level has 2"));
    EXPECT_TRUE(has("hands out 4 spheres but the stored counts sum to 3"));
    EXPECT_TRUE(has("5 random disbalance spheres but only 4 stick slots"));
    EXPECT_TRUE(has("may draw slot 2, whose stick is hidden"));
    // A plain level with neither random mode set must report nothing, so the limits cannot reject
    // ordinary levels.
    EXPECT_TRUE(Level({{"Sphere1", 2}}).LimitErrors().empty());
}
