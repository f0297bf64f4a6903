/*
 * Checks what the different kinds of tween write to their targets: rotations, moves, scales,
 * punches, fades and plain values. Each test builds tweens through Tweens(), runs fixture frames
 * and reads the target back. The first update counts as elapsed 0, so a time of n/60 s is reached
 * after n + 1 frames: 31 frames for half a second, 61 for a whole one. Several ends are compared
 * exactly, because a finished tween must land on its target without rounding error.
 */
#include <gtest/gtest.h>

#include "tests/platform/TweenFixture.h"

using namespace Platform;

namespace {
struct Turn {
    float from, to, middle;
};

class Faded : public Component {
public:
    float alpha = 1;
};
}  // namespace

class TweenRotation : public TweenFixture, public ::testing::WithParamInterface<Turn> {};

TEST_P(TweenRotation, TurnsTheShorterWay) {
    const Turn turn = GetParam();
    GameObject& plank = Object("plank");
    plank.GetTransform().SetLocalEulerAngles({0, 0, turn.from});
    Tweens().RotateLocal(plank, {0, 0, turn.to}, 1.0f).SetEase(Ease::Linear);
    Frames(31);  // elapsed 0.5
    // DeltaAngle compares the angles as directions, so 350 and -10 count as equal; a plain
    // difference would fail where the angle read back has wrapped.
    EXPECT_NEAR(DeltaAngle(plank.GetTransform().LocalEulerAngles().z, turn.middle), 0, 0.01f);
    Frames(30);
    EXPECT_NEAR(DeltaAngle(plank.GetTransform().LocalEulerAngles().z, turn.to), 0, 1e-3f);
}

// 342 to 0 must climb 18 degrees through 351, not fall back through 171; 10 to -10 and 350 to 20
// cross zero, and 30 to 30 must stay still.
INSTANTIATE_TEST_SUITE_P(Angles, TweenRotation,
                         ::testing::Values(Turn{342, 0, 351}, Turn{10, -10, 0}, Turn{350, 20, 5}, Turn{0, 90, 45},
                                           Turn{-15, 15, 0}, Turn{30, 30, 30}));

TEST_F(TweenFixture, WorldRotationTakesTheShortestArc) {
    GameObject& runner = Object("runner");
    Tweens().Rotate(runner, Quat::Euler(0, 90, 0), 1.0f).SetEase(Ease::Linear);
    Frames(31);
    EXPECT_NEAR(runner.GetTransform().EulerAngles().y, 45, 0.01f);
    Frames(30);
    EXPECT_NEAR(runner.GetTransform().EulerAngles().y, 90, 0.01f);
}

TEST_F(TweenFixture, UnsetEasingIsTheDefaultOne) {
    EXPECT_EQ(DefaultEase, Ease::OutQuad);
    GameObject& box = Object("box");
    Tweens().MoveLocal(box, {4, 0, 0}, 1.0f);
    Frames(31);
    // OutQuad at 0.5 is 0.75, so the box stands at 3.
    EXPECT_NEAR(box.GetTransform().LocalPosition().x, 4 * EaseValue(DefaultEase, 0.5f), 1e-4f);
}

TEST_F(TweenFixture, SingleAxisMoveLeavesTheOtherAxesToOthers) {
    GameObject& camera = Object("camera", {1, 2, -10});
    Tweens().MoveX(camera, 11, 1.0f).SetEase(Ease::Linear);
    Tweens().MoveY(camera, 4, 0.5f).SetEase(Ease::Linear);
    Frames(31);
    // x is halfway from 1 to 11 and y has finished its shorter move. If either tween wrote a whole
    // position from its own start values, it would undo the other's axis.
    EXPECT_EQ(camera.GetTransform().Position(), Vec3(6, 4, -10));
    Frames(30);
    EXPECT_EQ(camera.GetTransform().Position(), Vec3(11, 4, -10));
}

TEST_F(TweenFixture, OvershootingEasesEndExactlyOnTarget) {
    GameObject& window = Object("window");
    window.GetTransform().SetLocalScale(Vec3::Zero());
    Tweens().Scale(window, 1.1f, 0.2f).SetEase(Ease::OutBack);
    float largest = 0;
    // 13 frames reach elapsed 12/60 = 0.2 s, the whole tween, so the scale read after the loop is
    // the final one.
    for (int i = 0; i < 13; ++i) {
        Frames(1);
        largest = std::max(largest, window.GetTransform().LocalScale().x);
    }
    EXPECT_GT(largest, 1.1f);
    EXPECT_EQ(window.GetTransform().LocalScale(), Vec3(1.1f, 1.1f, 1.1f));
}

TEST_F(TweenFixture, PunchSwingsBothWaysAndReturnsExactlyToTheStart) {
    for (float elasticity : {1.0f, 0.0f}) {
        GameObject& star = Object("star");
        const Vec3 start{0.8f, 0.8f, 1};
        star.GetTransform().SetLocalScale(start);
        Tween punch = Tweens().PunchScale(star, {0.5f, 0.5f, 0.5f}, 1.0f, 2, elasticity).SetEase(Ease::Linear);
        float low = 10, high = 0;
        while (punch.IsActive()) {
            Frames(1);
            low = std::min(low, star.GetTransform().LocalScale().x);
            high = std::max(high, star.GetTransform().LocalScale().x);
        }
        EXPECT_GT(high, 1.0f) << "elasticity " << elasticity;
        // Elasticity 1 must swing back below the start of 0.8; elasticity 0 must only push outward
        // from it.
        if (elasticity > 0) EXPECT_LT(low, 0.6f);
        else EXPECT_GE(low, 0.8f - 1e-6f);
        EXPECT_EQ(star.GetTransform().LocalScale(), start) << "elasticity " << elasticity;
    }
}

TEST_F(TweenFixture, FadeStaysWithinZeroAndOneAndStopsWithItsTarget) {
    GameObject& image = Object("image");
    Faded* faded = image.AddComponent<Faded>();
    faded->alpha = 0.2f;
    auto get = [faded] { return faded->alpha; };
    auto set = [faded](float a) { faded->alpha = a; };
    Tweens().Fade(get, set, 1.0f, 0.5f, &image).SetEase(Ease::OutBack);
    for (int i = 0; i < 31; ++i) {
        Frames(1);
        // OutBack passes 1 on its way, and set stores whatever it is given, so the limit has to be
        // applied by the fade itself.
        EXPECT_LE(faded->alpha, 1.0f);
    }
    EXPECT_EQ(faded->alpha, 1.0f);
    // The setter holds a raw pointer: it must never run once the image is gone.
    Tweens().Fade(get, set, 0.0f, 0.5f, &image);
    Frames(10);
    scene.Destroy(&image);
    Frames(40);
    EXPECT_EQ(Tweens().ActiveCount(), 0);
}

TEST_F(TweenFixture, ValueAndVectorTweensWriteThroughTheirSetters) {
    float volume = 0.9f;  // a given start wins over the present value
    Tweens().Value(0.0f, 0.7355f, [&](float v) { volume = v; }, 0.3f).SetEase(Ease::Linear);
    float size = 10;  // the present value is read when the tween starts
    Tweens().To([&] { return size; }, [&](float v) { size = v; }, 30.0f, 0.5f).SetEase(Ease::Linear);
    size = 20;
    Vec3 colour{1, 0, 0};
    Tweens().To([&] { return colour; }, [&](Vec3 v) { colour = v; }, Vec3{0, 0, 1}, 0.5f).SetEase(Ease::Linear);
    // The first update writes the start values: the given 0 replaces the 0.9 in volume, and size
    // starts from 20, not from the 10 it held when the tween was made. Halfway, size is therefore
    // 25.
    Frames(1);
    EXPECT_EQ(volume, 0.0f);
    EXPECT_EQ(size, 20.0f);
    Frames(15);  // elapsed 0.25
    EXPECT_NEAR(size, 25, 1e-4f);
    EXPECT_NEAR(colour.x, 0.5f, 1e-5f);
    EXPECT_NEAR(colour.z, 0.5f, 1e-5f);
    Frames(15);
    EXPECT_EQ(volume, 0.7355f);
    EXPECT_EQ(size, 30.0f);
    EXPECT_EQ(colour, Vec3(0, 0, 1));
}

TEST_F(TweenFixture, ZeroLengthTweenLandsOnItsTargetAtOnce) {
    GameObject& box = Object("box");
    Tweens().NewSequence().Append(Tweens().Move(box, {3, 0, 0}, 0)).AppendCallback(Note("after"));
    // With a length of 0 the move ends in the update at elapsed 0, and the callback appended after
    // it runs in that same frame.
    Frames(1);
    EXPECT_FLOAT_EQ(X(box), 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"after@1"}));
}
