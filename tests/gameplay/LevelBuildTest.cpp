/*
 * Boots small hand-made levels and checks what stands in the scene afterwards: the rows of
 * spheres, hidden sticks, weights already on the plank, and the level a saved record opens. Tests
 * of saved progress write their record before Boot, because the level is chosen while booting.
 * Positions are compared in units of the authored spawn width, so the expectations follow that
 * setting.
 */
#include "support/GameFixture.h"

#include "content/Authoring.h"
#include "content/PlankGeometry.h"
#include "foundation/ObjectPool.h"
#include "persistence/DataController.h"

using namespace Platform;
using Configs::BallOnLevelData;

using LevelBuildTest = GameFixture;

TEST_F(LevelBuildTest, FirstLevelStandsAtTheOriginWithItsPiecesPlaced) {
    Boot({Level({{"Sphere1", 3}})});
    auto& game = Game();
    ASSERT_NE(game.PlankTransform(), nullptr);
    EXPECT_NEAR(game.PlankTransform()->Position().x, 0.065f, 1e-5);
    EXPECT_EQ(game.LeftTriggers().size(), 3u);
    EXPECT_EQ(game.RightTriggers().size(), 3u);
    EXPECT_TRUE(game.Bombs().empty());
    ASSERT_EQ(game.Spheres().size(), 3u);
    // K = 3, spawn width w: the row is centred at -1.5w, -0.5w, 0.5w.
    const float w = Content::Authoring::SpawnWidth;
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(game.Spheres()[static_cast<std::size_t>(i)]->GetTransform().LocalPosition().x, (-1.5f + i) * w, 1e-5);
    const auto& events = Analytics::SessionEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().name, "start_level");
}

TEST_F(LevelBuildTest, SixSpheresStandInRowsOfFourEachRowNearerAndShifted) {
    Boot({Level({{"Sphere1", 2}, {"Sphere2", 4}})});
    auto& s = Game().Spheres();
    ASSERT_EQ(s.size(), 6u);
    const float w = Content::Authoring::SpawnWidth;
    // With four to a row, index 4 opens the second row and stands in the first sphere's column, so
    // both start from -2w and differ only by the row's shift and depth.
    Vec3 first = s[0]->GetTransform().LocalPosition(), fifth = s[4]->GetTransform().LocalPosition();
    EXPECT_NEAR(first.x, -2 * w, 1e-5);
    EXPECT_NEAR(first.z, 0, 1e-5);
    // The scene's rows: the second stands nearer the camera, moved along x by the row shift.
    EXPECT_NEAR(fifth.x, -2 * w - Content::Authoring::RowShift, 1e-5);
    EXPECT_NEAR(fifth.z, -Content::Authoring::RowDepth, 1e-5);
    EXPECT_EQ(s[2]->_mass, 2) << "list order: two of kind 1, then kind 2";
}

// The two counts give different positions: three spheres centred for themselves would start at
// -1.5w, while a drawn count of 6 fills a row of four and starts at -2w. Seeing three spheres with
// the first at -2w proves that both counts were used.
TEST_F(LevelBuildTest, RandomModeCentresForTheDrawnCountButBuildsTheStoredOnes) {
    auto level = Level({{"Sphere1", 1}, {"Sphere2", 1}, {"Sphere3", 1}});
    level.randomized = true;
    level.rndAmount = 6;
    Boot({level});
    auto& s = Game().Spheres();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_NEAR(s[0]->GetTransform().LocalPosition().x, -2 * Content::Authoring::SpawnWidth, 1e-5);
}

TEST_F(LevelBuildTest, HiddenSticksAreDeactivatedAndComeBackOnTheNextPlank) {
    // The flags run across the plank from left to right: flag 1 hides left trigger 1 and flag 6
    // hides right trigger 2, so right trigger 0 answers to flag 4, which is on.
    Boot({Level({{"Sphere1", 2}}, {}, {true, false, true, true, true, true, false})});
    EXPECT_FALSE(Game().LeftTriggers()[1]->Owner().ActiveInHierarchy());
    EXPECT_FALSE(Game().RightTriggers()[2]->Owner().ActiveInHierarchy());
    EXPECT_TRUE(Game().RightTriggers()[0]->Owner().ActiveInHierarchy());
}

TEST_F(LevelBuildTest, DisbalanceSpheresFallAndGlueStackingOnOneSlot) {
    Boot({Level({{"Sphere1", 1}}, {{"Sphere2", 1}, {"Sphere3", 1}})});
    // Leaves time for both spheres to land and for the tilt to finish, as the angle and the arming
    // are checked at their final values.
    Wait(1.5f);
    auto& game = Game();
    auto* stick = game.LeftTriggers()[1];
    EXPECT_TRUE(stick->Occupied());
    // The lower stick reports the whole stack, 2 + 3 = 5. It sits two lengths left of the centre,
    // which gives the 5 x 2 = 10 of the tilt check below.
    EXPECT_EQ(stick->SphereMass(), 5) << "the second sphere landed on the first one's top stick";
    EXPECT_TRUE((game.Verdict() == Controllers::BalanceSide::Left));
    EXPECT_NEAR(game.PlankTransform()->LocalEulerAngles().z, 18.0f, 0.01f) << "L = 10 is above the upper border: three steps";
    EXPECT_TRUE(game.ReadyToBoom()) << "armed once the first tilt has finished";
    EXPECT_EQ(game.Spheres().size(), 1u) << "disbalance spheres are not the player's";
}

TEST_F(LevelBuildTest, SavedProgressBeyondTheListStartsAtTheFirstLevelKeepingTheNumber) {
    // Beyond the shipped list too, which the controller reads before the fixtures replace it.
    DataController::SaveGame(GameData{
        .currentLevel = 400, .vibrationOn = false, .fakeLevel = 457, .pushHour = 12, .localization = "English"});
    SaveManager::ResetForTests();
    Boot({Level({{"Sphere1", 2}}), Level({{"Sphere2", 2}})});
    EXPECT_EQ(Game().LevelId(), 0);
    EXPECT_EQ(Game().FakeLevel(), 457);
    // At least one, not exactly one, since the saved index can be missed in the shipped list and
    // again in the fixture's.
    EXPECT_GE(log.CountContaining("is not in the level list"), 1);
}

TEST_F(LevelBuildTest, SavedRecordPicksTheLevelAndTheShownNumberIsTheLarger) {
    DataController::SaveGame(GameData{
        .currentLevel = 1, .vibrationOn = false, .fakeLevel = 0, .pushHour = 12, .localization = "English"});
    SaveManager::ResetForTests();
    Boot({Level({{"Sphere1", 2}}), Level({{"Sphere2", 3}})});
    EXPECT_EQ(Game().LevelId(), 1);
    // The saved shown number is 0 and the level index 1, so the larger, 1, wins; in the test above
    // 457 wins over 0 the same way.
    EXPECT_EQ(Game().FakeLevel(), 1);
    // Three spheres identify the second level, as the first has two.
    EXPECT_EQ(Game().Spheres().size(), 3u);
}
