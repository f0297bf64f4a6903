/*
 * Checks how mouse presses and releases travel from the input queue to the objects under the
 * pointer. Each test queues pointer events in screen pixels, runs a frame so the engine handles
 * them, and compares the lines that Clicks components wrote to a shared log. The physics world
 * remembers the pressed object until the release, which is why several tests also look at
 * PickedObject.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/PhysicsWorld.h"
#include "platform/SphereCollider.h"

using namespace Platform;

namespace {

class Clicks : public Component {
public:
    // Without an id the component reports its object's name; an id tells apart several on one
    // object.
    explicit Clicks(std::vector<std::string>& log, std::string id = {}) : _log(&log), _id(std::move(id)) {}

protected:
    void OnMouseDown() override { _log->push_back(Id() + " down"); }
    void OnMouseUp() override { _log->push_back(Id() + " up"); }

private:
    std::string Id() const { return _id.empty() ? Owner().Name() : _id; }
    std::vector<std::string>* _log;
    std::string _id;
};

// Stands in for the interface: takes every press in the physics step before the pointer phase.
class PressTaker : public Component {
protected:
    void FixedUpdate() override {
        Input& input = Engine::Current().GetInput();
        // Once consumed here, the press is gone by the time the pointer phase looks for an object
        // to give it to.
        if (input.WentDown()) input.ConsumePress();
    }
};

using Strings = std::vector<std::string>;

// The main camera at (0, 3, -10) looking along +z; a small box in front of a larger one.
struct PointerScene : ::testing::Test {
    // Declared first because the references below are bound from it, and members are initialised
    // in the order of declaration.
    Engine engine;
    Scene& scene = engine.GetScene();
    Input& input = engine.GetInput();
    PhysicsWorld& physics = engine.System<PhysicsWorld>();
    Strings log;
    Camera* camera;
    GameObject* front;
    GameObject* back;

    PointerScene() {
        GameObject* cam = scene.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 3, -10});
        camera = cam->AddComponent<Camera>();
        front = Solid("front", {0, 3, 0}, 1);
        back = Solid("back", {0, 3, 5}, 3);
        // One frame up front lets the new components start before a test queues its first press.
        Frame();
    }
    GameObject* Solid(const char* name, Vec3 at, float size) {
        GameObject* o = scene.CreateObject(name);
        o->GetTransform().SetPosition(at);
        o->AddComponent<BoxCollider>()->size = {size, size, size};
        o->AddComponent<Clicks>(log);
        return o;
    }
    Vec2 Pixel(Vec3 world) const {
        Vec3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    void Frame(float dt = 1.0f / 60.0f) { engine.Frame(dt); }
    // Empties the log as it hands it over, so each check sees only what happened since the last
    // one.
    Strings Take() {
        Strings out = log;
        log.clear();
        return out;
    }
};

TEST_F(PointerScene, PressGoesToTheNearestAndReleaseToTheSameObjectWherever) {
    input.QueueDown(Pixel({0, 3, 0}));
    Frame();
    EXPECT_EQ(Take(), (Strings{"front down"}));
    EXPECT_EQ(physics.PickedObject(), front);
    // A straight line from the camera at y 3 to this point is at about y 3.76 by the front box's
    // near face, above its top at 3.5. It meets the back box's near face at about 4.08, under its
    // top at 4.5.
    input.QueueMove(Pixel({0, 4.2f, 5}));  // over the back box only
    Frame();
    input.QueueUp();
    Frame();
    EXPECT_EQ(Take(), (Strings{"front up"}));
    EXPECT_EQ(physics.PickedObject(), nullptr);

    input.QueueDown(Pixel({0, 4.2f, 5}));
    Frame();
    // The move and the release arrive in the same frame, and the release still goes to the object
    // that was pressed.
    input.QueueMove({10, 10});  // over nothing at all
    input.QueueUp();
    Frame();
    EXPECT_EQ(Take(), (Strings{"back down", "back up"}));

    input.QueueDown({10, 10});
    Frame();
    input.QueueUp();
    Frame();
    EXPECT_TRUE(Take().empty()) << "a press on empty space goes nowhere";
}

TEST_F(PointerScene, TriggersLetPressesThroughAndEveryEnabledComponentHearsThem) {
    GameObject* veil = scene.CreateObject("veil");
    // The veil fills z -5.5 to -4.5, between the camera and the front box, so it would take the
    // press if triggers counted.
    veil->GetTransform().SetPosition({0, 3, -5});
    auto* zone = veil->AddComponent<BoxCollider>();
    zone->size = {10, 10, 1};
    zone->isTrigger = true;
    veil->AddComponent<Clicks>(log);
    front->AddComponent<Clicks>(log, "front-second");
    front->AddComponent<Clicks>(log, "front-off")->SetEnabled(false);
    input.QueueDown(Pixel({0, 3, 0}));
    Frame();
    input.QueueUp();
    Frame();
    EXPECT_EQ(Take(), (Strings{"front down", "front-second down", "front up", "front-second up"}));
}

TEST_F(PointerScene, PressTakenByTheInterfaceNeverReachesObjects) {
    front->AddComponent<PressTaker>();
    Frame();  // it starts, and then takes part in physics steps
    input.QueueDown(Pixel({0, 3, 0}));
    // A frame of 1/60 s may pass without a physics step, and then the press would reach the front
    // box before PressTaker could consume it.
    Frame(0.05f);  // long enough to hold a physics step before the pointer phase
    input.QueueUp();
    Frame();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(physics.PickedObject(), nullptr);
}

TEST_F(PointerScene, ReleaseAfterThePressedObjectWentAwayIsDropped) {
    input.QueueDown(Pixel({0, 3, 0}));
    Frame();
    front->SetActive(false);
    input.QueueUp();
    Frame();
    EXPECT_EQ(Take(), (Strings{"front down"})) << "an inactive object hears nothing";

    input.QueueDown(Pixel({0, 4.2f, 5}));
    Frame();
    scene.Destroy(back);
    Frame();
    // Destroying the pressed object also clears the pick, so the later release has nobody to go
    // to.
    EXPECT_EQ(physics.PickedObject(), nullptr);
    input.QueueUp();
    Frame();
    EXPECT_EQ(Take(), (Strings{"back down"}));
}

TEST_F(PointerScene, WithoutAMainCameraPressesGoNowhere) {
    // The camera still exists and Pixel still works through the kept pointer; only the tag that
    // marks it as the main camera is gone.
    camera->Owner().SetTag("Untagged");
    input.QueueDown(Pixel({0, 3, 0}));
    Frame();
    input.QueueUp();
    Frame();
    EXPECT_TRUE(Take().empty());
}

}  // namespace
