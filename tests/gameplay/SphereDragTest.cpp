/*
 * Drives whole drags through the game's input and checks what they do to spheres, sticks, the
 * balance verdict and the plank's tilt. Boot builds the levels, Place or Drag moves a sphere, and
 * Wait or Frames gives the game time before the result is read. Slots count across the plank: 0 to
 * 2 are the left sticks at lengths 3 to 1, and the right sticks follow with growing length. A
 * moment is mass times length, and equal moments win the level.
 */
#include "support/GameFixture.h"

#include "content/PlankGeometry.h"

using namespace Platform;
using Controllers::SphereController;

using SphereDragTest = GameFixture;

TEST_F(SphereDragTest, DraggingOntoAStickGluesAndTiltsTowardTheLoadedArm) {
    Boot({Level({{"Sphere2", 1}, {"Sphere3", 1}})});
    Place(0, 0);  // mass 2 at length -3: L = 6
    auto& game = Game();
    EXPECT_TRUE(game.Spheres()[0]->Glued());
    EXPECT_TRUE(game.LeftTriggers()[0]->Occupied());
    EXPECT_TRUE((game.Verdict() == Controllers::BalanceSide::Left));
    // Two steps make 12 degrees, so one step is 6. A tilt toward the left arm is a positive z
    // angle.
    EXPECT_NEAR(game.PlankTransform()->LocalEulerAngles().z, 12.0f, 0.01f) << "d = 6: two steps";
    EXPECT_FALSE(game.DebriefingIsOn());
}

TEST_F(SphereDragTest, EqualMomentsOnBothArmsWinTheLevel) {
    // The second level gives the win somewhere to go: LevelId and FakeLevel are both expected to
    // be 1 afterwards.
    Boot({Level({{"Sphere2", 1}, {"Sphere3", 1}}), Level({{"Sphere1", 2}})});
    Place(0, 0);  // 2 x 3 = 6 left
    Place(1, 5);  // 3 x 2 = 6 right
    auto& game = Game();
    EXPECT_TRUE((game.Verdict() == Controllers::BalanceSide::Balance));
    EXPECT_TRUE(game.DebriefingIsOn()) << "the win flow holds input";
    EXPECT_EQ(game.LevelId(), 1);
    EXPECT_EQ(game.FakeLevel(), 1);
    bool ended = false;
    for (const auto& e : Analytics::SessionEvents()) ended |= e.name == "end_level";
    EXPECT_TRUE(ended);
}

TEST_F(SphereDragTest, ReleasingAwayFromSticksFliesBackAndRechecksHalfway) {
    Boot({Level({{"Sphere2", 2}})});
    SphereController& s = *Game().Spheres()[0];
    Vec3 start = s.GetTransform().Position();
    Vec2 from = SpherePoint(s);
    // 500 units straight down from the row holds no stick, so the release has nothing to glue to.
    Drag(from, {from.x, from.y - 500});
    EXPECT_FALSE(s.Glued());
    Wait(1.0f);
    EXPECT_NEAR(Vec3::Distance(s.GetTransform().Position(), start), 0, 1e-3);
    // The check logs the two moments as left/right. With no sphere on a stick both are 0.
    EXPECT_GE(log.Count("0/0"), 1) << "the halfway balance check ran";
}

TEST_F(SphereDragTest, StackingAddsTheUpperSphereToTheStickBelow) {
    Boot({Level({{"Sphere2", 1}, {"Sphere1", 1}})});
    Place(0, 6);  // mass 2 at 3
    SphereController& lower = *Game().Spheres()[0];
    // The drop point is the top of the lower sphere, not a stick, so the upper sphere has to find
    // its stick through the one below.
    Drag(SpherePoint(*Game().Spheres()[1]), TopPoint(lower));
    Wait(1.3f);
    EXPECT_TRUE(Game().Spheres()[1]->Glued());
    // Mass 2 plus 1 gives 3, held by the stick and the lower sphere alike. At length 3 the right
    // moment is 9, hence the "0/9" in the log.
    EXPECT_EQ(Game().RightTriggers()[2]->SphereMass(), 3);
    EXPECT_EQ(lower.Mass(), 3);
    EXPECT_GE(log.Count("0/9"), 1);
}

TEST_F(SphereDragTest, ASphereCarryingAnotherCannotBePickedUp) {
    Boot({Level({{"Sphere2", 1}, {"Sphere1", 1}})});
    Place(0, 6);
    SphereController& lower = *Game().Spheres()[0];
    Drag(SpherePoint(*Game().Spheres()[1]), TopPoint(lower));
    Wait(1.3f);
    // Taken after the stack has settled, so that a difference later can come only from the refused
    // drag.
    Vec3 before = lower.GetTransform().Position();
    Drag(SpherePoint(lower), {100, 1700});
    EXPECT_NEAR(Vec3::Distance(lower.GetTransform().Position(), before), 0, 1e-3);
    EXPECT_TRUE(lower.Glued());
}

TEST_F(SphereDragTest, PickingASphereOffAStickFreesItAndTheRowReturnRestoresTheBalance) {
    Boot({Level({{"Sphere2", 1}, {"Sphere3", 1}})});
    // One sphere on the innermost left stick unbalances the plank. Lifting it must clear the
    // stick, the verdict and the tilt together.
    Place(0, 2);
    SphereController& s = *Game().Spheres()[0];
    Vec2 on = SpherePoint(s);
    Drag(on, {on.x, on.y - 600});
    Wait(1.5f);
    EXPECT_FALSE(Game().LeftTriggers()[2]->Occupied());
    EXPECT_TRUE((Game().Verdict() == Controllers::BalanceSide::Balance));
    EXPECT_NEAR(Game().PlankTransform()->LocalEulerAngles().z, 0, 0.01f);
}

TEST_F(SphereDragTest, DraggingThroughOneStickIntoAnotherGluesToTheLast) {
    Boot({Level({{"Sphere1", 1}, {"Sphere1", 1}})});
    SphereController& s = *Game().Spheres()[0];
    auto& input = engine->GetInput();
    input.QueueDown(SpherePoint(s));
    Frame();
    // The button stays down over both stops. The six frames at each let the sphere reach the stick
    // and be registered there before the next move, so stick 0 really is entered and left.
    for (int slot : {0, 1}) {  // rest on stick 0, then move on to stick 1
        input.QueueMove(StickPoint(slot));
        Frames(6);
    }
    input.QueueUp();
    Frame();
    Wait(1.3f);
    EXPECT_FALSE(Game().LeftTriggers()[0]->Occupied());
    EXPECT_TRUE(Game().LeftTriggers()[1]->Occupied());
}

TEST_F(SphereDragTest, PressesDuringTheWinAreRefused) {
    Boot({Level({{"Sphere1", 1}, {"Sphere1", 1}, {"Sphere1", 1}}), Level({{"Sphere1", 2}})});
    // Slots 2 and 4 are the innermost sticks of the two arms. Equal masses there balance, and the
    // level is won with the third sphere still unplaced.
    Place(0, 2);
    Place(1, 4);
    ASSERT_TRUE(Game().DebriefingIsOn());
    // The next level's spheres are built already; none may be taken while the flow runs.
    SphereController& next = *Game().Spheres()[0];
    Vec3 before = next.GetTransform().Position();
    Drag(SpherePoint(next), {540, 300});
    EXPECT_NEAR(Vec3::Distance(next.GetTransform().Position(), before), 0, 1e-3);
}

TEST_F(SphereDragTest, LeavingAGrazedStickFallsBackToTheStickTheSphereIsStillIn) {
    Boot({Level({{"Sphere1", 1}, {"Sphere1", 1}})});
    SphereController& s = *Game().Spheres()[0];
    auto& input = engine->GetInput();
    const Vec2 a = StickPoint(0), b = StickPoint(1);
    input.QueueDown(SpherePoint(s));
    Frame();
    input.QueueMove(a);  // into stick 0
    Frames(6);
    // Just past the midpoint, the sphere overlaps both sticks at once. Going further would leave
    // stick 0, and stopping earlier might not touch stick 1.
    input.QueueMove({a.x + (b.x - a.x) * 0.55f, a.y + (b.y - a.y) * 0.55f});  // grazes stick 1 too
    Frames(6);
    input.QueueMove(a);  // back: leaves stick 1, still in stick 0
    Frames(6);
    input.QueueUp();
    Frame();
    Wait(1.3f);
    EXPECT_TRUE(s.Glued());
    EXPECT_TRUE(Game().LeftTriggers()[0]->Occupied());
    EXPECT_FALSE(Game().LeftTriggers()[1]->Occupied()) << "the grazed stick is free again";
}
