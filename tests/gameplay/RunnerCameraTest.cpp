/*
 * Checks movement against time and screen shape: the runner and camera crossing to the next level,
 * the field of view on different aspects, and clouds catching up with the camera. The win test
 * first records a sample for every frame and then asks when something first became true or what
 * held at a given time. The camera and cloud tests set the component's fields directly, run frames
 * and compare the result with figures worked out by hand.
 */
#include "support/GameFixture.h"

#include <cmath>

#include "gameplay/CameraController.h"
#include "gameplay/CameraScaler.h"
#include "gameplay/HumanController.h"
#include "gameplay/MoveableBackground.h"
#include "platform/Animation.h"

using namespace Platform;
using Controllers::CameraScaler;

namespace {
constexpr float Frame60 = 1.0f / 60.0f;
// Timings are read off whole frames, and a sequence started from another's callback begins
// with the next tween update: allow a few frames either way.
constexpr float Slack = 3 * Frame60;

// State read after one frame. Recording everything first lets a single run answer questions about
// moments in any order.
struct Sample {
    float t;  // time into the win sequence
    float runnerX, runnerYaw, cameraX;
    std::string clip;
    bool debriefing, oldLevelWaiting;
};

// The first sample from which `holds` is true, or -1.
template <class F>
float FirstTime(const std::vector<Sample>& samples, F holds) {
    // The expected times are all positive, so the -1 for "never happened" fails a comparison by
    // itself.
    for (const Sample& s : samples)
        if (holds(s)) return s.t;
    return -1;
}
// Gives the first sample not earlier than t. The small allowance is for rounding: 30 frames of
// 1/60 s may come out a hair under 0.5. A time past the end gives the last sample, so the list
// must not be empty.
const Sample& At(const std::vector<Sample>& samples, float t) {
    for (const Sample& s : samples)
        if (s.t >= t - 1e-4f) return s;
    return samples.back();
}
}  // namespace

// The parameter is the camera timer in seconds. Running with two values shows that the arrival
// moves with it while the starts at 0.5 s and 1.5 s stay fixed.
class WinTimelineTest : public GameFixture, public testing::WithParamInterface<float> {};

TEST_P(WinTimelineTest, RunnerAndCameraCrossAndInputComesBackWhenTheyArrive) {
    const float timer = GetParam();
    Boot({Level({{"Sphere2", 1}, {"Sphere3", 1}}), Level({{"Sphere2", 1}, {"Sphere3", 1}})});
    auto& game = Game();
    game._cameraTimer = timer;
    Controllers::HumanController& runner = *game._character;
    Transform& cam = Camera::Main()->GetTransform();
    const float runnerX0 = runner.GetTransform().Position().x, camX0 = cam.Position().x;
    const float d = game._distance;

    game.ActivateWinState(false);
    std::vector<Sample> samples;
    // Records until one second after the arrival at timer + 1.5 s: with a timer of 2 that is 270
    // frames, or 4.5 s, for an arrival at 3.5 s.
    for (int n = 1; n <= static_cast<int>((timer + 2.5f) * 60); ++n) {
        Frame();
        // The first frame after the win call counts as time 0, hence n - 1.
        samples.push_back({(n - 1) * Frame60, runner.GetTransform().Position().x,
                           runner.GetTransform().EulerAngles().y, cam.Position().x, runner._anim->CurrentClip(),
                           game.DebriefingIsOn(), game.HasLastLevelDetails()});
    }
    const float arrival = timer + 1.5f;

    // Runner: 0.5 s to arrival, turned within 0.25 s, "idle" 0.15 s before arriving, facing back.
    const float runStart = FirstTime(samples, [&](const Sample& s) { return s.runnerX > runnerX0 + 1e-4f; });
    EXPECT_NEAR(runStart, 0.5f, Slack);
    EXPECT_EQ(At(samples, 0.45f).clip, "idle");
    EXPECT_EQ(At(samples, 0.5f + Slack).clip, "run");
    EXPECT_NEAR(At(samples, 0.5f + 0.25f + Slack).runnerYaw, 90.0f, 0.5f) << "turned toward the run";
    EXPECT_EQ(At(samples, arrival - 0.15f - Slack).clip, "run");
    // The runner is also idle before the run, so samples up to its start are left out.
    const float idleAgain = FirstTime(samples, [&](const Sample& s) { return s.t > runStart && s.clip == "idle"; });
    EXPECT_NEAR(idleAgain, arrival - 0.15f, Slack);
    const float runEnd = FirstTime(samples, [&](const Sample& s) { return std::fabs(s.runnerX - (runnerX0 + d)) < 1e-4f; });
    EXPECT_NEAR(runEnd, arrival, Slack);
    EXPECT_LT(At(samples, arrival - 0.2f).runnerX, runnerX0 + d - 0.01f);
    const float yawEnd = samples.back().runnerYaw;
    // Maps the yaw to a range around zero, so that a turn ending just short of a full circle
    // passes: 359.8 + 180 = 539.8, less 360 is 179.8, less 180 is -0.2.
    EXPECT_NEAR(std::fmod(yawEnd + 180.0f, 360.0f) - 180.0f, 0.0f, 0.5f) << "faces its start direction again";

    // Camera: from 1.5 s to arrival.
    const float camStart = FirstTime(samples, [&](const Sample& s) { return s.cameraX > camX0 + 1e-4f; });
    EXPECT_NEAR(camStart, 1.5f, Slack);
    const float camEnd = FirstTime(samples, [&](const Sample& s) { return std::fabs(s.cameraX - (camX0 + d)) < 1e-4f; });
    EXPECT_NEAR(camEnd, arrival, Slack);

    // Input back and the old level recycled at arrival, not before.
    EXPECT_TRUE(At(samples, arrival - Slack).debriefing);
    EXPECT_TRUE(At(samples, arrival - Slack).oldLevelWaiting);
    const float inputBack = FirstTime(samples, [](const Sample& s) { return !s.debriefing; });
    EXPECT_NEAR(inputBack, arrival, Frame60 * 1.5f);
    // Exact equality is meant: both times come from the same list of samples, so they are equal
    // only if both changes fell in the same frame.
    EXPECT_EQ(FirstTime(samples, [](const Sample& s) { return !s.oldLevelWaiting; }), inputBack)
        << "RecycleMap runs with the input coming back";
}

INSTANTIATE_TEST_SUITE_P(CameraTimers, WinTimelineTest, testing::Values(2.0f, 3.0f));

TEST(CameraScalerFov, VerticalFromHorizontalAndBack) {
    // The expected figures follow 2 * atan(tan(fov / 2) / aspect). Given the inverse aspect the
    // same function yields the horizontal angle: 60 degrees at 1920/1080 gives 35.98, and feeding
    // that back with 1080/1920 returns 60.
    const float horizontal = CameraScaler::CalculateVerticalFOV(60, 1920.0f / 1080.0f);
    EXPECT_NEAR(horizontal, 35.98f, 0.01f);
    EXPECT_NEAR(CameraScaler::CalculateVerticalFOV(horizontal, 1080.0f / 2340.0f), 70.26f, 0.01f);
    EXPECT_NEAR(CameraScaler::CalculateVerticalFOV(horizontal, 1080.0f / 1920.0f), 60.0f, 1e-3f);
}

using CameraScalerTest = GameFixture;

TEST_F(CameraScalerTest, ANarrowScreenBlendsBetweenKeepingTheWidthAndTheHeight) {
    Boot();
    Camera& camera = *Camera::Main();
    auto& scaler = *camera.Owner().GetComponent<CameraScaler>();
    EXPECT_NEAR(scaler._horizontalFOV, 35.98f, 0.01f);
    struct Case {
        // At 0 the width is kept and the angle grows to 70.26 on the narrow screen; at 1 the
        // height is kept and it stays 60. Halfway is the plain mean, (70.26 + 60) / 2 = 65.13. On
        // the reference aspect both ends are 60, so the setting has no effect.
        int width, height;
        float widthOrHeight, fov;
    } cases[] = {
        {1080, 2340, 0, 70.26f}, {1080, 2340, 1, 60},    {1080, 2340, 0.5f, 65.13f},
        {1080, 2340, -1, 70.26f}, {1080, 2340, 2, 60},   // clamped to [0, 1]
        {1080, 1920, 0, 60},     {1080, 1920, 0.5f, 60}, {540, 960, 1, 60},  // the reference aspect
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.widthOrHeight));
        engine->SetScreenSize(c.width, c.height);
        // Screen size and blend are both set before the frame in which the scaler works out the
        // new angle.
        scaler._widthOrHeight = c.widthOrHeight;
        Frame();
        EXPECT_NEAR(camera.fieldOfView, c.fov, 0.01f);
    }
}

using CloudTest = GameFixture;

TEST_F(CloudTest, ACloudLeftBehindByTheCameraJumpsItsDistanceAFrameUntilCloseThenDrifts) {
    struct Case {
        const char* name;
        float speed;
        float offset;  // start, from the camera's x before the move
        float jump;
    } cases[] = {
        {"right-oriented", 0.01f, 0, 2},    // end point camera + 10 + 2: 12 ahead
        {"left-oriented", -0.01f, 20, -2},  // end point camera + 10 - 2: 12 behind
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.reset();
        Boot();
        auto& camera = *Camera::Main()->Owner().GetComponent<Controllers::CameraController>();
        ASSERT_FALSE(camera._clouds.empty());
        Controllers::MoveableBackground& cloud = *camera._clouds[0];
        // Speed, distance and orientation are set together: the sign of the speed must agree with
        // the side on which the end point is placed.
        cloud._speed = c.speed;
        cloud._distance = 2;
        cloud._rightOriented = c.speed >= 0;
        const float camX = camera.GetTransform().Position().x;
        Transform& t = cloud.GetTransform();
        // Both cases start 12 from their end point: from camX to camX + 12, and from camX + 20
        // back to camX + 8.
        t.SetPosition({camX + c.offset, t.Position().y, t.Position().z});

        camera.MoveToNextLevel(10, 2);
        EXPECT_NEAR(cloud._nextX, camX + 10 + (c.speed >= 0 ? 2 : -2), 1e-4f) << "end point set before the move runs";
        std::vector<float> steps;
        for (int i = 0; i < 6; ++i) {
            const float before = t.Position().x;
            Frame();
            steps.push_back(t.Position().x - before);
        }
        // Gaps 12, 10, 8 are above 3 x 2: three jumps; from then on within 6, it only drifts.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(steps[static_cast<std::size_t>(i)], c.jump + c.speed, 1e-4f) << i;
        // The drift is added on jumping frames too, so three steps of 2.01 bring the gap from 12
        // to 5.97, just inside the limit of 6, and the fourth frame no longer jumps.
        for (int i = 3; i < 6; ++i) EXPECT_NEAR(steps[static_cast<std::size_t>(i)], c.speed, 1e-4f) << i;
        EXPECT_LE(std::fabs(cloud._nextX - t.Position().x), 6.0f);
    }
}
