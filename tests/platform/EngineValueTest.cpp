/*
 * Checks that a variable can have one value per Engine and another for code that runs without one,
 * and that the platform's own services behave the same way. Both cases set values outside, open
 * engines one after another in inner scopes, and compare what each sees with what remains once the
 * scope closes. The outside values last for the whole process, so the cases end by putting back
 * the text, paths and clock they changed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/EngineValue.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Storage.h"
#include "support/TempFolder.h"

using namespace Platform;

namespace {

EngineValue<int> counter{5};
// FromOutside makes a new engine start from what the variable holds outside at that moment, so
// both engines below see the assigned text and not this initial one.
EngineValue<std::string> setting{"outside", EngineStart::FromOutside};
EngineValue<std::unique_ptr<int>> owned;  // cannot be copied: each engine starts empty

TEST(EngineValue, EachEngineStartsFreshOrFromTheEngineLessValueAndKeepsItsChangesToItself) {
    setting = "set before the engine";
    {
        Engine first;
        EXPECT_EQ(counter, 5);
        EXPECT_EQ(setting.Get(), "set before the engine");
        counter = 9;
        setting = "the first engine's";
        owned.Get() = std::make_unique<int>(3);
        EXPECT_EQ(counter, 9);
    }
    EXPECT_EQ(counter, 5) << "without an engine, the engine-less copy";
    EXPECT_EQ(setting.Get(), "set before the engine");
    EXPECT_EQ(owned.Get(), nullptr);
    {
        Engine second;
        EXPECT_EQ(counter, 5);
        EXPECT_EQ(setting.Get(), "set before the engine");
        EXPECT_EQ(owned.Get(), nullptr);
    }
    setting = "outside";
}

// The engine's own services that a host sets up before it makes the engine: each engine starts
// from them, and what one engine changes is gone with it.
TEST(EngineValue, TheHostsSetUpCarriesIntoEachEngineAndAnEnginesChangesDoNot) {
    TestSupport::TempFolder outside("outside"), firsts("first");
    Storage::SetPersistentDataPath(outside.Path());
    Resources::SetRoot("/tmp/fulcrum-assets");
    Clock::Set({2026, 1, 2, 3, 4, 5});
    Random::Seed(11);
    int drawsOutside[3];
    {
        // The probe draws from its own copy of the source, which leaves the outside one where the
        // seed put it. Later engines must therefore repeat the first of these draws.
        Engine probe;
        for (int& d : drawsOutside) d = Random::Range(0, 1 << 30);
    }
    {
        Engine first;
        EXPECT_EQ(Storage::PersistentDataPath(), outside.Path());
        EXPECT_EQ(Resources::Root(), "/tmp/fulcrum-assets");
        EXPECT_EQ(Clock::Now().year, 2026);
        EXPECT_EQ(Random::Range(0, 1 << 30), drawsOutside[0]) << "the source starts where it stood outside";
        Storage::SetPersistentDataPath(firsts.Path());
        Resources::SetRoot("/tmp/fulcrum-first-assets");
        Clock::Set({2040, 1, 1, 0, 0, 0});
        EXPECT_EQ(Storage::PersistentDataPath(), firsts.Path());
    }
    {
        Engine second;
        EXPECT_EQ(Storage::PersistentDataPath(), outside.Path());
        EXPECT_EQ(Resources::Root(), "/tmp/fulcrum-assets");
        EXPECT_EQ(Clock::Now().year, 2026);
        EXPECT_EQ(Random::Range(0, 1 << 30), drawsOutside[0]) << "the first engine's draws moved only its own source";
    }
    Storage::SetPersistentDataPath("");
    Resources::SetRoot("");
    Clock::UseRealTime();
}

}  // namespace
