/*
 * Checks when physics reports that two volumes begin or stop touching. Small components drive each
 * scene: Mover shifts its object in every physics step, Listener writes down the calls it hears,
 * and Detonator removes objects from inside a call. The tests run whole frames and compare the
 * collected notes, which the listeners share through a pointer to the fixture's vector. Several
 * tests also read ContactCount, to make sure no contact outlives its volumes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/PhysicsWorld.h"
#include "platform/SphereCollider.h"

using namespace Platform;

namespace {

struct Note {
    std::string text;  // "<receiver> enter|exit <other>"
    float x;           // the receiver's world x when it heard it
};

// Writes down every trigger call its object receives.
class Listener : public Component {
public:
    // An id replaces the object's name in the notes, so that several listeners on one object can
    // be told apart.
    explicit Listener(std::vector<Note>& notes, std::string id = {}) : _notes(&notes), _id(std::move(id)) {}

protected:
    void OnTriggerEnter(Collider& other) override { Write("enter", other); }
    void OnTriggerExit(Collider& other) override { Write("exit", other); }

private:
    void Write(const char* what, Collider& other) {
        std::string who = _id.empty() ? Owner().Name() : _id;
        // The position is taken at the moment of the call, which lets a test work out in which
        // physics step it came.
        _notes->push_back({who + " " + what + " " + other.Owner().Name(), GetTransform().Position().x});
    }
    std::vector<Note>* _notes;
    std::string _id;
};

// Moves its object by a fixed step in every physics step.
class Mover : public Component {
public:
    explicit Mover(Vec3 step) : _step(step) {}

protected:
    void FixedUpdate() override { GetTransform().Translate(_step); }

private:
    Vec3 _step;
};

struct TriggerScene : ::testing::Test {
    Engine engine;
    Scene& scene = engine.GetScene();
    std::vector<Note> notes;

    GameObject* Box(const char* name, Vec3 at, Vec3 size, bool trigger, Transform* parent = nullptr) {
        GameObject* o = scene.CreateObject(name, parent);
        // This sets the world position after the parent is attached, so callers give world
        // coordinates for children too.
        o->GetTransform().SetPosition(at);
        auto* c = o->AddComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return o;
    }
    GameObject* Ball(const char* name, Vec3 at, float radius, bool trigger, Transform* parent = nullptr) {
        GameObject* o = scene.CreateObject(name, parent);
        o->GetTransform().SetPosition(at);
        auto* c = o->AddComponent<SphereCollider>();
        c->radius = radius;
        c->isTrigger = trigger;
        return o;
    }
    void Listen(GameObject* o) { o->AddComponent<Listener>(notes); }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const Note& n : notes) out.push_back(n.text);
        return out;
    }
    // Hands over the texts and clears the notes, so the next check covers only what came later.
    std::vector<std::string> Take() {
        auto out = Texts();
        notes.clear();
        return out;
    }
};

using Strings = std::vector<std::string>;

TEST_F(TriggerScene, BallPassingThroughBoxEntersAndExitsOncePerPairWhateverTheFrameLength) {
    // A short frame holds at most one physics step and a long one holds several; the notes must
    // come out the same.
    for (float dt : {1.0f / 60.0f, 0.1f}) {
        notes.clear();
        GameObject* box = Box("box", {0, 0, 0}, {2, 2, 2}, true);
        // Starts 0.05 off a step boundary so no step ends exactly at a touching position.
        GameObject* ball = Ball("ball", {-3.05f, 0, 0}, 0.5f, false);
        // The half width of 1 and the radius of 0.5 make contact within 1.5 of the centre. After
        // 15 steps the ball is at -1.55, still clear; step 16 brings it to -1.45 and the enter. It
        // is at 1.55, and out again, after step 46.
        ball->AddComponent<Mover>(Vec3{0.1f, 0, 0});
        Listen(box);
        Listen(ball);
        Frames(static_cast<int>(1.0f / dt) * 2, dt);  // 100 steps: the ball ends at x = 6.95

        std::vector<Note> ballNotes, boxNotes;
        // Searching backwards from position 0 can only match at the start, so this sorts the notes
        // by receiver and not by the other object named in the text.
        for (const Note& n : notes) (n.text.rfind("ball", 0) == 0 ? ballNotes : boxNotes).push_back(n);
        ASSERT_EQ(ballNotes.size(), 2u) << dt;
        EXPECT_EQ(ballNotes[0].text, "ball enter box");
        EXPECT_NEAR(ballNotes[0].x, -1.45f, 1e-3f) << "the first step that brings the ball within reach";
        EXPECT_EQ(ballNotes[1].text, "ball exit box");
        EXPECT_NEAR(ballNotes[1].x, 1.55f, 1e-3f) << "the first step after it cleared the box";
        ASSERT_EQ(boxNotes.size(), 2u);
        EXPECT_EQ(boxNotes[0].text, "box enter ball");
        EXPECT_EQ(boxNotes[1].text, "box exit ball");
        scene.Destroy(box);
        scene.Destroy(ball);
        // Lets the destruction take effect, so the next round starts without the old pair.
        Frames(1);
    }
}

TEST_F(TriggerScene, OnlyPairsWithATriggerAndOnlyEnabledComponentsHearIt) {
    // The two solids overlap deeply, so their silence comes from having no trigger and not from
    // distance.
    GameObject* solidA = Ball("solidA", {0, 0, 0}, 1, false);
    GameObject* solidB = Ball("solidB", {0.5f, 0, 0}, 1, false);
    GameObject* zoneA = Box("zoneA", {10, 0, 0}, {1, 1, 1}, true);
    GameObject* zoneB = Ball("zoneB", {10.5f, 0, 0}, 0.5f, true);
    for (GameObject* o : {solidA, solidB, zoneA}) Listen(o);
    zoneB->AddComponent<Listener>(notes, "zoneB-first");
    zoneB->AddComponent<Listener>(notes, "zoneB-off")->SetEnabled(false);
    zoneB->AddComponent<Listener>(notes, "zoneB-second");
    Frames(3);
    Strings got = Take();
    // Sorted because this test is about who hears the contact, not about the order of the calls.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (Strings{"zoneA enter zoneB", "zoneB-first enter zoneA", "zoneB-second enter zoneA"}))
        << "two solids never report; two triggers do; a disabled component is left out";
}

TEST_F(TriggerScene, VolumesOfOneHierarchyNeverStartAPair) {
    // Parent, child and grandchild all overlap and include triggers, so only their kinship keeps
    // them from reporting each other.
    GameObject* parent = Box("parent", {0, 0, 0}, {2, 2, 2}, true);
    GameObject* child = Ball("child", {0, 0, 0}, 0.5f, false, &parent->GetTransform());
    GameObject* grandchild = Ball("grandchild", {0.2f, 0, 0}, 0.5f, true, &child->GetTransform());
    auto* second = parent->AddComponent<SphereCollider>();  // a second volume on the same object
    second->radius = 0.7f;
    second->isTrigger = true;
    GameObject* sibling = Ball("sibling", {0.5f, 0, 0}, 0.5f, false);
    for (GameObject* o : {parent, child, grandchild, sibling}) Listen(o);
    Frames(3);
    Strings got = Take();
    std::sort(got.begin(), got.end());
    // The sibling touches three triggers: the parent's box, the parent's sphere and the
    // grandchild. Contacts are kept per volume, so the parent is named twice, and two sides for
    // each of three pairs make six notes. The child and the sibling are both solid and stay
    // silent.
    EXPECT_EQ(got, (Strings{"grandchild enter sibling", "parent enter sibling", "parent enter sibling",
                            "sibling enter grandchild", "sibling enter parent", "sibling enter parent"}));
}

TEST_F(TriggerScene, PairJoinedIntoOneHierarchyGoesOnUntilTheVolumesPart) {
    // A sphere glued to a stick becomes the stick's child while it still touches it; the stick
    // must stay claimed until the sphere is dragged out of it.
    GameObject* stick = Ball("stick", {0, 0, 0}, 0.45f, true);
    // The radii add up to 0.85, so at 0.3 apart the volumes overlap and at 3 they are well clear.
    GameObject* sphere = Ball("sphere", {0.3f, 0, 0}, 0.4f, true);
    Listen(stick);
    Frames(3);
    EXPECT_EQ(Take(), (Strings{"stick enter sphere"}));
    // Kinship is weighed only when a pair would begin. A pair that already exists goes on, and its
    // exit still arrives when the volumes part.
    sphere->GetTransform().SetParent(&stick->GetTransform());
    Frames(3);
    EXPECT_TRUE(Take().empty()) << "being parented is not a parting";
    sphere->GetTransform().SetPosition({3, 0, 0});
    Frames(3);
    EXPECT_EQ(Take(), (Strings{"stick exit sphere"}));
    sphere->GetTransform().SetPosition({0.3f, 0, 0});
    Frames(3);
    EXPECT_TRUE(Take().empty()) << "within one hierarchy a new pair does not start";
}

TEST_F(TriggerScene, ColliderThatGoesAwayLeavesSilentlyAndEntersAgainWhenBack) {
    // One way for a collider to drop out and return. The holder is the ball's parent, for the case
    // where the ball goes because something above it was switched off.
    struct Way {
        const char* name;
        void (*leave)(GameObject& ball, GameObject& holder);
        void (*back)(GameObject& ball, GameObject& holder);
    };
    const Way ways[] = {
        {"object deactivated", [](GameObject& b, GameObject&) { b.SetActive(false); },
         [](GameObject& b, GameObject&) { b.SetActive(true); }},
        {"parent deactivated", [](GameObject&, GameObject& h) { h.SetActive(false); },
         [](GameObject&, GameObject& h) { h.SetActive(true); }},
        {"collider disabled", [](GameObject& b, GameObject&) { b.GetComponent<Collider>()->SetEnabled(false); },
         [](GameObject& b, GameObject&) { b.GetComponent<Collider>()->SetEnabled(true); }},
        {"off and on between two steps",
         [](GameObject& b, GameObject&) {
             // No physics step sees the ball inactive here, yet the old contact must be dropped,
             // since a fresh enter is expected afterwards.
             b.SetActive(false);
             b.SetActive(true);
         },
         [](GameObject&, GameObject&) {}},
    };
    GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    Listen(zone);
    for (const Way& way : ways) {
        GameObject* holder = scene.CreateObject("holder");
        GameObject* ball = Ball("ball", {0, 0, 0}, 0.5f, false, &holder->GetTransform());
        Listen(ball);
        Frames(3);
        // Stops the test on a mismatch, as the later checks mean nothing unless the ball was
        // inside to begin with.
        ASSERT_EQ(Take(), (Strings{"zone enter ball", "ball enter zone"})) << way.name;
        way.leave(*ball, *holder);
        Frames(3);
        way.back(*ball, *holder);
        Frames(3);
        EXPECT_EQ(Take(), (Strings{"zone enter ball", "ball enter zone"})) << way.name << ": no exit, a fresh enter";
        // The ball is a child of the holder and goes with it, so each round leaves only the zone
        // behind.
        scene.Destroy(holder);
        Frames(1);
        EXPECT_TRUE(Take().empty()) << way.name << ": destroyed while inside: no exit";
        EXPECT_EQ(engine.System<PhysicsWorld>().ContactCount(), 0u);
    }
}

// Goes off like a bomb: destroys its own object, and may hide what touched it.
class Detonator : public Component {
public:
    // The count lives outside the component, because the component is destroyed along with its
    // object.
    Detonator(int& hits, bool hideOther) : _hits(&hits), _hideOther(hideOther) {}

protected:
    void OnTriggerEnter(Collider& other) override {
        ++*_hits;
        // Hiding the other object first takes it out of the contact before its own listener has
        // been told.
        if (_hideOther) other.Owner().SetActive(false);
        Owner().GetScene().Destroy(&Owner());
    }

private:
    int* _hits;
    bool _hideOther;
};

TEST_F(TriggerScene, HandlersThatDestroyOrDeactivateTakeTheirVolumesOutAtOnce) {
    GameObject* first = Ball("first", {0, 0, 0}, 0.3f, true);
    int firstHits = 0, secondHits = 0;  // the bombs are gone by the time they are read
    first->AddComponent<Detonator>(firstHits, false);
    GameObject* second = Ball("second", {-1.5f, 0, 0}, 0.3f, true);
    second->AddComponent<Detonator>(secondHits, true);
    GameObject* plank = Box("plank", {3, 0, 0}, {1, 0.2f, 1}, false);
    Listen(plank);
    // The plank's half width of 0.5 and a bomb's radius of 0.3 make contact within 0.8. Moving 0.5
    // a step from x 3, it is at 1.0 after step 4 and 0.5 after step 5, which sets off the first
    // bomb. At step 7 it is 1.0 from the second bomb, and at step 8 it is 0.5 away.
    plank->AddComponent<Mover>(Vec3{-0.5f, 0, 0});
    Frames(1);  // the mover starts; no physics step yet
    ASSERT_EQ(plank->GetTransform().Position().x, 3);
    // Ten steps in one frame: the plank reaches the first bomb at step 5 and the second at
    // step 8, while the first one's object still waits for the end of the frame.
    Frames(1, 0.2f);
    // The plank still overlaps the first bomb at step 6, so a count of 1 shows that a destroyed
    // object's volume stops taking part before the object itself is gone.
    EXPECT_EQ(firstHits, 1);
    EXPECT_EQ(secondHits, 1);
    EXPECT_FALSE(plank->ActiveSelf());
    EXPECT_TRUE(Take().empty()) << "each bomb went first and took itself or the plank out of the contact";
    EXPECT_EQ(scene.Find("first"), nullptr);
    EXPECT_EQ(scene.Find("second"), nullptr);
    EXPECT_EQ(engine.System<PhysicsWorld>().ContactCount(), 0u);
    // The plank comes back where the second bomb was. With both bombs gone there is nothing left
    // to enter, and no late exit may arrive either.
    plank->SetActive(true);
    Frames(3);
    EXPECT_TRUE(Take().empty());
}

}  // namespace
