/*
 * Checks PhysicsWorld::Raycast against a fixed row of colliders along the +z axis. The tests go
 * through Cast, which turns a hit into the name of the object struck, or call Raycast directly
 * when they need the hit point. No frame is run, so moving, turning or switching off an object
 * must show in the very next cast.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/Layers.h"
#include "platform/PhysicsWorld.h"
#include "platform/SphereCollider.h"

using namespace Platform;

namespace {

// Along the +z axis from the origin: a trigger, a ball, a box, and a drag surface on "Water".
struct RayScene : ::testing::Test {
    Engine engine;
    Scene& scene = engine.GetScene();
    PhysicsWorld& physics = engine.System<PhysicsWorld>();
    const unsigned water = Layers::Mask(Layers::NameToLayer("Water"));

    GameObject* Place(const char* name, Vec3 at, int layer = Layers::Default) {
        GameObject* o = scene.CreateObject(name);
        o->GetTransform().SetPosition(at);
        o->SetLayer(layer);
        return o;
    }
    RayScene() {
        // The radius is left at its default. The distance of 2.5 expected for this sphere at z 3
        // means that default is 0.5.
        auto* zone = Place("zone", {0, 0, 3})->AddComponent<SphereCollider>();
        zone->isTrigger = true;
        Place("ball", {0, 0, 6})->AddComponent<SphereCollider>()->radius = 1;  // front at 5
        Place("box", {0, 0, 10})->AddComponent<BoxCollider>()->size = {2, 2, 2};  // front at 9
        Place("surface", {0, 0, 50.5f}, Layers::Water)->AddComponent<BoxCollider>()->size = {40, 40, 1};  // front at 50
    }
    // On a miss this returns "none" and leaves distance untouched. On a hit it also checks that
    // the reported distance is the real length from the origin to the hit point.
    std::string Cast(Ray ray, float maxDistance, unsigned mask, bool triggers, float* distance = nullptr) {
        RaycastHit hit;
        if (!physics.Raycast(ray, maxDistance, mask, triggers, hit)) return "none";
        if (distance) *distance = hit.distance;
        EXPECT_NEAR(Vec3::Distance(hit.point, ray.origin), hit.distance, 1e-4f);
        return hit.collider->Owner().Name();
    }
};

TEST_F(RayScene, NearestHitHonoursLayerMaskTriggersAndLength) {
    const Ray forward{{0, 0, 0}, {0, 0, 1}};
    struct Case {
        float maxDistance;
        unsigned mask;
        bool triggers;
        const char* expected;
        float distance;
    };
    // The ball's front is at 5, so a length of 4.9 stops short of it, and 49.9 likewise falls
    // short of the surface at 50. In rows that expect "none" the distance is not compared.
    const Case cases[] = {
        {1000, Layers::All, false, "ball", 5},
        {1000, Layers::All, true, "zone", 2.5f},
        {4.9f, Layers::All, false, "none", 0},
        {1000, water, false, "surface", 50},
        {100, water, false, "surface", 50},
        {49.9f, water, false, "none", 0},
        {1000, Layers::Mask(Layers::UI), true, "none", 0},
    };
    for (const Case& c : cases) {
        float distance = -1;
        EXPECT_EQ(Cast(forward, c.maxDistance, c.mask, c.triggers, &distance), c.expected)
            << c.maxDistance << " mask " << c.mask;
        if (std::string(c.expected) != "none") {
            EXPECT_NEAR(distance, c.distance, 1e-4f);
        }
    }
}

TEST_F(RayScene, DragSurfaceJustWithinOrBeyondAHundredUnits) {
    GameObject* surface = scene.Find("surface");
    // The surface is one unit deep, so its centre goes half a unit behind the wanted front. A
    // front at exactly 100 still counts: the maximum length is inclusive.
    for (auto [front, hits] : {std::pair{99.5f, true}, std::pair{100.0f, true}, std::pair{100.5f, false}}) {
        surface->GetTransform().SetPosition({0, 0, front + 0.5f});
        EXPECT_EQ(Cast({{0, 0, 0}, {0, 0, 1}}, 100, water, false) == "surface", hits) << front;
    }
}

TEST_F(RayScene, PassesOverWhatItStartsInWhatIsSwitchedOffAndDoesNotCareForDirectionLength) {
    float distance = 0;
    // The direction has length 7 and the box front is 3 units ahead at z 9. A distance counted in
    // multiples of the direction would come out as 3/7.
    EXPECT_EQ(Cast({{0, 0, 6}, {0, 0, 7}}, 1000, Layers::All, false, &distance), "box") << "starts inside the ball";
    EXPECT_NEAR(distance, 3, 1e-4f) << "distances are world units, not multiples of the direction";
    scene.Find("ball")->SetActive(false);
    EXPECT_EQ(Cast({{0, 0, 0}, {0, 0, 1}}, 1000, Layers::All, false), "box");
    scene.Find("box")->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(Cast({{0, 0, 0}, {0, 0, 1}}, 1000, Layers::All, false), "surface");
    EXPECT_EQ(Cast({{0, 0, 0}, {0, 0, 0}}, 1000, Layers::All, true), "none") << "no direction, no ray";
    EXPECT_EQ(Cast({{0, 0, 0}, {0, 0, -1}}, 1000, Layers::All, true), "none");
}

TEST_F(RayScene, HitPointOnATurnedBoxFace) {
    GameObject* box = scene.Find("box");
    box->GetTransform().SetEulerAngles({0, 45, 0});  // a corner now points at the origin
    RaycastHit hit;
    // Starting at z 7, where the ball ends, leaves the box as the first thing ahead. Its half size
    // is 1, so the turned corner reaches sqrt(2) towards the origin, to about z 8.59.
    ASSERT_TRUE(physics.Raycast({{0, 0, 7}, {0, 0, 1}}, 1000, Layers::All, false, hit));
    EXPECT_EQ(&hit.collider->Owner(), box);
    EXPECT_NEAR(hit.point.z, 10 - std::sqrt(2.0f), 1e-4f);
    ASSERT_TRUE(physics.Raycast({{0.5f, 0, 7}, {0, 0, 1}}, 1000, Layers::All, false, hit));
    EXPECT_NEAR(hit.point.z, 10 - std::sqrt(2.0f) + 0.5f, 1e-4f) << "half a unit aside the face is half a unit further";
}

}  // namespace
