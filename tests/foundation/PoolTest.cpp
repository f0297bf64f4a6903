/*
 * Exercises the object pool through a small engine and one template: popping clones or reuses
 * pieces, pushing stores them idle, and preloading fills the stock ahead of need. Pieces are
 * grouped by the template they came from, `origin`, which is passed to Pop, Preload and IdleCount,
 * while Push works that out from the piece. The pool is a singleton living in the scene, so a
 * scene load ends it along with its idle pieces.
 */
#include <gtest/gtest.h>

#include "foundation/LevelDetail.h"
#include "foundation/ObjectPool.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using namespace Pools;
using namespace Platform;

namespace {
struct PoolFixture : ::testing::Test {
    Engine engine;
    Template piece{"Piece", [](Scene& s) {
                       GameObject* root = s.CreateObject("Piece");
                       root->GetTransform().SetLocalPosition({1, 2, 3});
                       // The stock that Preload is expected to reach when the caller asks for 0.
                       root->AddComponent<LevelDetail>()->_preloadAmount = 3;
                       return root;
                   }};
    LevelDetail* origin = nullptr;
    // Runs after the member initialisers, so the engine and the template exist before the
    // prototype is made. The tests use this prototype as the pool's key and never expect to
    // receive it from Pop.
    PoolFixture() { origin = engine.GetScene().CreatePrototype(piece)->GetComponent<LevelDetail>(); }
    // Looks the singleton up on each call; a kept reference would dangle after a scene load.
    ObjectPool& Pool() { return *ObjectPool::Instance(); }
};
}  // namespace

TEST_F(PoolFixture, PopFromANewTemplateClonesAndSetsOrigin) {
    LevelDetail* a = Pool().Pop(origin);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, origin);
    EXPECT_EQ(a->Origin(), origin);
    EXPECT_TRUE(a->Owner().ActiveInHierarchy());
    EXPECT_EQ(a->GetTransform().Parent(), nullptr);
    EXPECT_EQ(a->GetTransform().Position(), (Vec3{1, 2, 3})) << "at the template's placement";
    EXPECT_EQ(Pool().ClonesMade(), 1);
}

TEST_F(PoolFixture, ReuseIsFirstInFirstOutAndKeepsWorldPlacement) {
    LevelDetail* a = Pool().Pop(origin);
    LevelDetail* b = Pool().Pop(origin);
    // Moves the piece away from the template's placement, so that x = 7 after the push proves its
    // world position survived being reparented under the pool.
    a->GetTransform().SetPosition({7, 0, 0});
    Pool().Push(a);
    Pool().Push(b);
    EXPECT_FALSE(a->Owner().ActiveInHierarchy());
    EXPECT_EQ(a->GetTransform().Parent(), &Pool().GetTransform());
    EXPECT_NEAR(a->GetTransform().Position().x, 7, 1e-5);
    EXPECT_EQ(Pool().Pop(origin), a);
    EXPECT_EQ(Pool().Pop(origin), b);
    EXPECT_EQ(Pool().ClonesMade(), 2) << "no new clones while idle pieces exist";
}

TEST_F(PoolFixture, PreloadTopsUpToThePreloadCount) {
    LevelDetail* idle = Pool().Pop(origin);
    Pool().Push(idle);
    // One piece is already idle, so reaching the template's amount of 3 takes only two new clones.
    Pool().Preload(origin, 0);
    EXPECT_EQ(Pool().IdleCount(origin), 3);
    Pool().Preload(origin, 2);
    EXPECT_EQ(Pool().IdleCount(origin), 3) << "never shrinks";
    LogCapture log;
    Pool().Preload(nullptr, 5);
    EXPECT_EQ(log.Count("Empty Pool Object On Preload"), 1);
}

// Handing a pool an object it did not make, or one already idle, is a fault of the caller:
// debug builds stop at it. Release builds refuse the object and keep the pool whole.
#ifndef NDEBUG
using PoolDeathTest = PoolFixture;

TEST_F(PoolDeathTest, ForeignObjectsAndDoublePushesStopADebugBuild) {
    LevelDetail* a = Pool().Pop(origin);
    Pool().Push(a);
    // The death check runs its statement in a child process, so the parent's pool still holds the
    // piece exactly once afterwards.
    EXPECT_DEATH(Pool().Push(a), "already in its pool");
    LevelDetail* stray = engine.GetScene().CreateObject("stray")->AddComponent<LevelDetail>();
    EXPECT_DEATH(Pool().Push(stray), "no pool made");
}
#else
TEST_F(PoolFixture, RefusesForeignObjectsAndDoublePushes) {
    LevelDetail* a = Pool().Pop(origin);
    Pool().Push(a);
    Pool().Push(a);
    EXPECT_EQ(Pool().IdleCount(origin), 1);
    LevelDetail* stray = engine.GetScene().CreateObject("stray")->AddComponent<LevelDetail>();
    Pool().Push(stray);
    EXPECT_TRUE(stray->Owner().ActiveInHierarchy()) << "a refused object is left alone";
    EXPECT_EQ(Pool().Pop(origin), a);
    // The first Pop emptied the stock, so this one has to make a new clone; a second entry for the
    // same piece would show up here.
    EXPECT_NE(Pool().Pop(origin), a) << "the object was not handed out twice";
}
#endif

TEST_F(PoolFixture, ASceneLoadDestroysThePoolAndTheNextAccessMakesAFreshOne) {
    engine.GetScene().RegisterScene("Game", [](Scene&) {});
    LevelDetail* a = Pool().Pop(origin);
    Pool().Push(a);
    ObjectPool* first = &Pool();
    engine.GetScene().LoadScene("Game");
    engine.Frame(1.0f / 60);
    // A new pool may be given the old one's address, so the checks go by its contents and name
    // instead of comparing pointers.
    ObjectPool* second = &Pool();
    (void)first;
    EXPECT_EQ(second->IdleCount(origin), 0);
    EXPECT_EQ(second->Owner().Name(), "Pools.ObjectPool");
}
