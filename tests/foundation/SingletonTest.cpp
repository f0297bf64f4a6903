/*
 * Checks components that exist once per engine and are made on first request, then small helpers
 * for application events, timed removal and vibration. Instance() creates the component and runs
 * Init when the current engine has none, while HasInstance() only looks. Instances end with their
 * engine, but static data such as the probe's counter and the vibration switch outlives it, so the
 * tests set those values themselves.
 */
#include <gtest/gtest.h>

#include "foundation/ApplicationUtils.h"
#include "foundation/AutoDestroy.h"
#include "foundation/SingletonComponent.h"
#include "foundation/Vibration.h"
#include "platform/Engine.h"
#include "platform/services/Vibrator.h"

using namespace Platform;

namespace Probe {
class Counter : public SingletonComponent<Counter> {
public:
    static inline int inits = 0;
    void Init() override { ++inits; }
};
}  // namespace Probe

TEST(SingletonTest, CreatedOnceNamedAfterItsTypeAndRemadeAfterDestroy) {
    Engine engine;
    Probe::Counter::inits = 0;
    auto* first = Probe::Counter::Instance();
    EXPECT_EQ(Probe::Counter::Instance(), first);
    EXPECT_EQ(Probe::Counter::inits, 1);
    EXPECT_EQ(first->Owner().Name(), "Probe.Counter");
    engine.GetScene().Destroy(&first->Owner());
    // The destruction has taken effect after a frame, and the next Instance() then makes a new
    // component, hence the second Init.
    engine.Frame(1.0f / 60);
    auto* second = Probe::Counter::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Probe::Counter::inits, 2);
}

TEST(SingletonTest, EachEngineHasItsOwnSingletonsAndLeavesNoneBehind) {
    Probe::Counter::inits = 0;
    {
        Engine first;
        ASSERT_NE(Probe::Counter::Instance(), nullptr);
        EXPECT_TRUE(Probe::Counter::HasInstance());
    }
    EXPECT_FALSE(Probe::Counter::HasInstance());  // no engine: nothing, and nothing made
    Engine second;
    EXPECT_FALSE(Probe::Counter::HasInstance());
    ASSERT_NE(Probe::Counter::Instance(), nullptr);
    // One Init for each of the two engines; the HasInstance() calls caused none.
    EXPECT_EQ(Probe::Counter::inits, 2);
}

TEST(SingletonTest, ApplicationUtilsRelaysPauseAndQuitAndSurvivesLoads) {
    Engine engine;
    engine.GetScene().RegisterScene("Game", [](Scene&) {});
    std::vector<bool> pauses;
    int quits = 0;
    ApplicationUtils::Instance()->OnPauseEvent.Subscribe([&](bool p) { pauses.push_back(p); });
    ApplicationUtils::Instance()->OnQuitEvent.Subscribe([&] { ++quits; });
    // The subscriptions come before the load and the events after it, so they arrive only if the
    // same component lived through the load.
    engine.GetScene().LoadScene("Game");
    engine.Frame(1.0f / 60);
    engine.ApplicationPause.Raise(true);
    engine.ApplicationPause.Raise(false);
    engine.ApplicationQuit.Raise();
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(quits, 1);
}

TEST(AutoDestroyTest, RemovesItsObjectAfterItsTime) {
    Engine engine;
    GameObject* o = engine.GetScene().CreateObject("effect");
    // Kept inactive while _time is set, so that the component wakes with the right value.
    o->SetActive(false);
    o->AddComponent<AutoDestroy>()->_time = 0.5f;
    Ref<GameObject> ref(o);
    o->SetActive(true);  // wakes now: the half second counts from here
    // 29 frames make about 0.483 s, just short of the half second; the thirtieth reaches it.
    for (int i = 0; i < 29; ++i) engine.Frame(1.0f / 60);
    EXPECT_TRUE(ref);
    engine.Frame(1.0f / 60);
    EXPECT_FALSE(ref);
}

TEST(VibrationTest, GatedCallsWaitForTheSettingButCancelAlwaysReachesTheDevice) {
    Vibrator::ResetCounts();
    Vibration::VibrationEnable = false;
    Vibration::Vibrate(100);
    Vibration::Vibrate();
    // Cancel ignores the switch, so a vibration already running can still be stopped after the
    // setting is turned off.
    Vibration::Cancel();
    EXPECT_EQ(Vibrator::VibrateCount(), 0);
    EXPECT_EQ(Vibrator::CancelCount(), 1);
    Vibration::VibrationEnable = true;
    Vibration::Vibrate(100);
    EXPECT_EQ(Vibrator::VibrateCount(), 1);
    EXPECT_EQ(Vibrator::LastDuration(), 100);
    EXPECT_FALSE(Vibration::HasVibrator()) << "a desktop has no vibrator";
    EXPECT_FALSE(Vibration::isAndroid());
    Vibration::VibrationEnable = false;
}
