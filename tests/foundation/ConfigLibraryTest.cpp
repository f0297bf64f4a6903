/*
 * Checks a registry that finds configs by uid or by type, the one shared library behind the static
 * loaders, and the component that installs that library. Direct lookups go to the fixture's own
 * library object, while the loaders on ConfigBase go through the one set by LoadLibrary and also
 * run Init on what they return. The shared library is global state, so it is cleared before and
 * after each test.
 */
#include <gtest/gtest.h>

#include "foundation/ConfigBase.h"
#include "foundation/ConfigLibrary.h"
#include "foundation/ResourcesController.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using namespace CoreConfigs::Configs;

namespace {
struct CountingConfig : ConfigBase {
    int inits = 0;
    void Init() override { ++inits; }
};
struct OtherConfig : ConfigBase {};
struct DerivedConfig : CountingConfig {};

// The library hands back the very objects registered here, so the configs are declared before it
// and outlive it. The uid "dup" names two configs of different types: a lookup by uid reaches b,
// while a lookup by type still finds other.
struct LibraryFixture : ::testing::Test {
    CountingConfig a, b;
    OtherConfig other;
    DerivedConfig derived;
    ConfigLibrary library;
    LibraryFixture() {
        ConfigLibrary::ResetForTests();
        library.AddConfig("a", &a);
        library.AddConfig("dup", &b);
        library.AddConfig("dup", &other);
        library.AddConfig("derived", &derived);
    }
    // The shared pointer may still refer to the member library, so it is cleared before the
    // members are destroyed.
    ~LibraryFixture() override { ConfigLibrary::ResetForTests(); }
};
}  // namespace

TEST_F(LibraryFixture, LookupsScanInOrderAndCompareUidsExactly) {
    EXPECT_TRUE(library.Contains("dup"));
    EXPECT_EQ(library.LoadConfig("dup"), &b) << "the earlier item wins";
    EXPECT_EQ(library.LoadConfig("A"), nullptr) << "uids are case-sensitive";
    EXPECT_FALSE(library.Contains("missing"));
    EXPECT_EQ(library.LoadFirstAvailable<OtherConfig>(), &other);
    auto all = library.LoadAll<CountingConfig>();
    ASSERT_EQ(all.size(), 3u) << "derived types count";
    EXPECT_EQ(all[0], &a);
    EXPECT_EQ(all[2], &derived);
    struct Unregistered : ConfigBase {};
    EXPECT_TRUE(library.LoadAll<Unregistered>().empty());
}

TEST_F(LibraryFixture, InstanceBeforeLoadingLogsAndLoadingTwiceIsRefused) {
    Platform::LogCapture log;
    EXPECT_EQ(ConfigLibrary::Instance(), nullptr);
    EXPECT_EQ(log.Count("Load library at entry point of your game"), 1);
    ConfigLibrary::LoadLibrary(&library);
    ConfigLibrary second;
    ConfigLibrary::LoadLibrary(&second);
    ConfigLibrary::LoadLibrary(&second);
    EXPECT_EQ(log.Count("Trying set new Library, aborted"), 2);
    EXPECT_EQ(ConfigLibrary::Instance(), &library);
}

TEST_F(LibraryFixture, TypedLoadersRunInitEveryTimeAndSkipOtherTypes) {
    ConfigLibrary::LoadLibrary(&library);
    EXPECT_EQ(ConfigBase::LoadConfig<CountingConfig>("a"), &a);
    EXPECT_EQ(ConfigBase::LoadConfig<CountingConfig>("a"), &a);
    EXPECT_EQ(a.inits, 2);
    EXPECT_EQ(ConfigBase::LoadConfig<OtherConfig>("a"), nullptr) << "a config of another type reads as absent";
    EXPECT_EQ(a.inits, 2);
    auto all = ConfigBase::LoadAll<CountingConfig>();
    EXPECT_EQ(all.size(), 3u);
    // LoadAll ran Init once on each result, so a goes from 2 to 3 and derived from 0 to 1. The
    // load by the wrong type above had left a at 2.
    EXPECT_EQ(a.inits, 3);
    EXPECT_EQ(derived.inits, 1);
    EXPECT_EQ(ConfigBase::LoadFirstAvailableConfig<DerivedConfig>(), &derived);
    EXPECT_EQ(derived.inits, 2);
}

TEST_F(LibraryFixture, ResourcesControllerInstallsOnceAndSetsTheFrameRate) {
    Platform::Engine engine;
    Platform::LogCapture log;
    auto* go = engine.GetScene().CreateObject("resources");
    go->AddComponent<ResourcesController>();  // no library yet: installs null
    ConfigLibrary::ResetForTests();
    auto* r = engine.GetScene().CreateObject("resources2");
    auto* rc = r->AddComponent<ResourcesController>();
    (void)rc;
    EXPECT_EQ(engine.Screen().targetFrameRate, 60);
    EXPECT_EQ(engine.Screen().vSyncCount, 0);
    // A second controller with the library already loaded stays silent.
    ConfigLibrary::ResetForTests();
    ConfigLibrary::LoadLibrary(&library);
    engine.GetScene().CreateObject("resources3")->AddComponent<ResourcesController>();
    // The capture was opened before the first controller was added, so a count of zero covers all
    // three of them.
    EXPECT_EQ(log.Count("Trying set new Library, aborted"), 0);
    EXPECT_EQ(ConfigLibrary::Instance(), &library);
}
