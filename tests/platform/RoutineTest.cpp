/*
 * Runs a coroutine that steps and then waits half a second, inside a real engine driven frame by
 * frame. Both tests start it on a component, advance the engine with Run and check that the
 * engine's routine count is back to zero, once after the object is destroyed and once after the
 * routine throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Routine.h"

using namespace Platform;

namespace {
struct Counter : Component {
    int steps = 0;
    bool throwAtSecond = false;

    Routine Count() {
        for (;;) {
            ++steps;
            if (throwAtSecond && steps == 2) throw std::runtime_error("the pool is empty");
            co_await WaitSeconds{0.5};
        }
    }
};

struct RoutineFixture : ::testing::Test {
    Engine engine;
    Scene& scene = engine.GetScene();
    void Run(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame: 0.1 s becomes 6 frames even if
        // the product lands just under 6.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) engine.Frame(1.0f / 60.0f);
    }
};
}  // namespace

TEST_F(RoutineFixture, WaitsItsTimeAndEndsWithItsObject) {
    GameObject* o = scene.CreateObject("counter");
    auto* c = o->AddComponent<Counter>();
    StartRoutine(*c, c->Count());
    EXPECT_EQ(c->steps, 1);  // the first run is at once
    Run(1.0f);
    // Steps fall at 0, 0.5 and 1.0 s.
    EXPECT_EQ(c->steps, 3);
    scene.Destroy(o);
    Run(0.1f);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineFixture, AnExceptionEndsTheRoutineWithAnErrorLineNamingItsObject) {
    LogCapture log;
    GameObject* o = scene.CreateObject("spawner");
    auto* c = o->AddComponent<Counter>();
    c->throwAtSecond = true;
    StartRoutine(*c, c->Count());
    Run(2.0f);
    EXPECT_EQ(c->steps, 2);
    EXPECT_EQ(engine.Routines().Count(), 0u);
    EXPECT_EQ(log.CountLevel(Log::Level::Error), 1);
    EXPECT_TRUE(log.Has("spawner"));
    EXPECT_TRUE(log.Has("the pool is empty"));
}
