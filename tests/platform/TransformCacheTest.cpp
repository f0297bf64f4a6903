// World places are kept between reads: every change above or at a transform must show in the
// next read of it and of everything under it, however the change was made.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

using namespace Platform;

namespace {

void ExpectNear(Vec3 a, Vec3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// The world place worked out from scratch through the chain, with no kept values.
struct Fresh {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
};

Fresh FromScratch(const Transform& t) {
    if (!t.Parent()) return {t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
    Fresh up = FromScratch(*t.Parent());
    return {up.position + up.rotation * Vec3::Scale(up.scale, t.LocalPosition()),
            (up.rotation * t.LocalRotation()).Normalized(), Vec3::Scale(up.scale, t.LocalScale())};
}

void ExpectFresh(const Transform& t, const std::string& what) {
    Fresh f = FromScratch(t);
    ExpectNear(t.Position(), f.position, what + " position");
    ExpectNear(t.Rotation() * Vec3{1, 2, 3}, f.rotation * Vec3{1, 2, 3}, what + " rotation");
    ExpectNear(t.LossyScale(), f.scale, what + " scale");
}

class TransformCacheTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.GetScene();

    // root -> a -> b -> leaf -> tip, each one step off its parent and turned a little, so a
    // change of any kind at any level above the tip moves it.
    GameObject* root = scene.CreateObject("root");
    GameObject* a = scene.CreateObject("a", &root->GetTransform());
    GameObject* b = scene.CreateObject("b", &a->GetTransform());
    GameObject* leaf = scene.CreateObject("leaf", &b->GetTransform());
    GameObject* tip = scene.CreateObject("tip", &leaf->GetTransform());

    void SetUp() override {
        for (GameObject* o : {root, a, b, leaf, tip}) {
            o->GetTransform().SetLocalScale({1, 1, 1});
            o->GetTransform().SetLocalPosition({1, 0.5f, 0});
            o->GetTransform().SetLocalEulerAngles({0, 0, 20});
        }
    }
    void ReadAll() {
        for (GameObject* o : {root, a, b, leaf, tip}) (void)o->GetTransform().Position();
    }
};

TEST_F(TransformCacheTest, EverySetterAtAnyLevelReachesTheLeaf) {
    using Change = std::function<void(Transform&)>;
    const std::vector<std::pair<std::string, Change>> changes = {
        {"SetLocalPosition", [](Transform& t) { t.SetLocalPosition({0.2f, -3, 4}); }},
        {"SetLocalRotation", [](Transform& t) { t.SetLocalRotation(Quat::Euler({10, 30, -45})); }},
        {"SetLocalEulerAngles", [](Transform& t) { t.SetLocalEulerAngles({0, 90, 0}); }},
        {"SetLocalScale", [](Transform& t) { t.SetLocalScale({2, 0.5f, 3}); }},
        {"SetPosition", [](Transform& t) { t.SetPosition({7, 8, 9}); }},
        {"SetRotation", [](Transform& t) { t.SetRotation(Quat::Euler({0, 0, -70})); }},
        {"SetEulerAngles", [](Transform& t) { t.SetEulerAngles({45, 0, 0}); }},
        {"Translate", [](Transform& t) { t.Translate({0, 1, 0}); }},
    };
    for (const auto& [name, change] : changes) {
        for (GameObject* level : {root, a, b, leaf}) {
            SetUp();
            ReadAll();  // every place is kept now
            Vec3 before = tip->GetTransform().Position();
            change(level->GetTransform());
            const std::string what = name + " on " + level->Name();
            ExpectFresh(tip->GetTransform(), what);
            ExpectFresh(level->GetTransform(), what);
            EXPECT_NE(before, tip->GetTransform().Position()) << what;
        }
    }
}

TEST_F(TransformCacheTest, WorldSettersLandWhereAsked) {
    ReadAll();
    leaf->GetTransform().SetPosition({3, -2, 5});
    ExpectNear(leaf->GetTransform().Position(), {3, -2, 5}, "leaf");
    b->GetTransform().SetEulerAngles({0, 0, 10});
    EXPECT_NEAR(b->GetTransform().EulerAngles().z, 10, 1e-3f);
    ExpectFresh(leaf->GetTransform(), "leaf after its parent turned");
}

TEST_F(TransformCacheTest, ReparentingMovesTheSubtreeOrKeepsItsWorldPlace) {
    GameObject* other = scene.CreateObject("other");
    other->GetTransform().SetPosition({-10, 0, 0});
    other->GetTransform().SetLocalScale({2, 2, 2});
    ReadAll();
    (void)other->GetTransform().Position();

    // Keeping the world place: b and the leaf stay where they were.
    Vec3 leafBefore = leaf->GetTransform().Position();
    b->GetTransform().SetParent(&other->GetTransform());
    ExpectNear(leaf->GetTransform().Position(), leafBefore, "leaf kept in place");
    ExpectFresh(leaf->GetTransform(), "leaf under other");

    // The new parent's moves now carry the subtree; the old one's no longer do.
    other->GetTransform().Translate({0, 5, 0});
    ExpectNear(leaf->GetTransform().Position(), leafBefore + Vec3{0, 5, 0}, "leaf follows other");
    a->GetTransform().Translate({0, 0, 9});
    ExpectNear(leaf->GetTransform().Position(), leafBefore + Vec3{0, 5, 0}, "leaf ignores a");

    // Not keeping the world place: the locals now count from the new parent.
    leaf->GetTransform().SetParent(&root->GetTransform(), false);
    ExpectFresh(leaf->GetTransform(), "leaf moved under root");
    root->GetTransform().SetLocalScale({3, 3, 3});
    ExpectFresh(leaf->GetTransform(), "leaf after root grew");

    // To the top: the world place is the local one.
    leaf->GetTransform().SetParent(nullptr, false);
    ExpectNear(leaf->GetTransform().Position(), leaf->GetTransform().LocalPosition(), "leaf at the top");
}

TEST(TransformCacheDeepTest, LongChainStaysRightAfterChangesAtEveryDepth) {
    Engine engine;
    Scene& scene = engine.GetScene();
    std::vector<Transform*> chain;
    Transform* parent = nullptr;
    for (int i = 0; i < 64; ++i) {
        GameObject* o = scene.CreateObject("link" + std::to_string(i), parent);
        o->GetTransform().SetLocalPosition({0.5f, 0.1f, 0});
        o->GetTransform().SetLocalEulerAngles({0, 0, 3});
        chain.push_back(&o->GetTransform());
        parent = chain.back();
    }
    // Read from the middle first, then change above and below the read part in turn.
    for (int depth : {32, 0, 63, 10, 50, 1}) {
        (void)chain[40]->Position();
        chain[static_cast<std::size_t>(depth)]->SetLocalEulerAngles({0, 0, static_cast<float>(depth)});
        for (std::size_t i = 0; i < chain.size(); i += 7) ExpectFresh(*chain[i], "link " + std::to_string(i));
        ExpectFresh(*chain.back(), "last link after a change at " + std::to_string(depth));
    }
}

}  // namespace
