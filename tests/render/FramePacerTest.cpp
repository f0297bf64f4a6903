#include <gtest/gtest.h>

#include <vector>

#include "platform/render/FramePacer.h"

using Platform::Render::FramePacer;

namespace {

// A clock that only moves when the pacer sleeps or the "frame" does work.
struct FakeTime {
    double now = 100.0;
    std::vector<double> sleeps;
    FramePacer Pacer(double fps) {
        return FramePacer(fps, [this] { return now; }, [this](double s) {
            sleeps.push_back(s);
            now += s;
        });
    }
};

}  // namespace

TEST(FramePacer, SleepsOutTheRestOfEachFrameOnAFixedGrid) {
    FakeTime time;
    FramePacer pacer = time.Pacer(50);  // 20 ms frames
    EXPECT_EQ(pacer.WaitForNextFrame(), 0.0);  // the first call only starts the grid
    double total = 0;
    for (int frame = 0; frame < 10; ++frame) {
        time.now += frame % 2 ? 0.015 : 0.005;  // uneven work, always under a frame
        total += pacer.WaitForNextFrame();
    }
    ASSERT_EQ(time.sleeps.size(), 10u);
    EXPECT_NEAR(time.sleeps[0], 0.015, 1e-9);
    EXPECT_NEAR(time.sleeps[1], 0.005, 1e-9);
    EXPECT_NEAR(total, 10 * 0.02, 1e-9);  // deltas add up to wall time, no drift
}

TEST(FramePacer, AStallRestartsTheGridAndClampsTheDelta) {
    FakeTime time;
    FramePacer pacer = time.Pacer(60);
    pacer.WaitForNextFrame();
    time.now += 2.0;  // the window was dragged for two seconds
    EXPECT_EQ(pacer.WaitForNextFrame(), FramePacer::MaxDelta);
    EXPECT_TRUE(time.sleeps.empty());  // no burst of catch-up frames, no waiting either
    time.now += 0.004;
    EXPECT_NEAR(pacer.WaitForNextFrame(), 1.0 / 60, 1e-9);
    ASSERT_EQ(time.sleeps.size(), 1u);
    EXPECT_NEAR(time.sleeps[0], 1.0 / 60 - 0.004, 1e-9);
}

TEST(FramePacer, ZeroTargetNeverWaits) {
    FakeTime time;
    FramePacer pacer = time.Pacer(0);
    pacer.WaitForNextFrame();
    time.now += 0.001;
    EXPECT_NEAR(pacer.WaitForNextFrame(), 0.001, 1e-12);
    EXPECT_TRUE(time.sleeps.empty());
}
