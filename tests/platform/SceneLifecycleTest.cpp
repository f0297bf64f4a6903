/*
 * Checks the order and timing of component lifecycle calls, object destruction, parenting,
 * templates and scene loading, plus the range of angles read back from a rotation. Probe
 * components write each call as "id:call" into a list owned by the fixture, reached through a
 * file-wide pointer that the fixture sets and clears. A test changes the scene, runs frames where
 * an effect is deferred, then compares what Take returns with the exact sequence expected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"

using namespace Platform;

namespace {
// Set only while a SceneFixture lives, so Note checks it for null. Fixtures must not overlap,
// since each one overwrites it.
std::vector<std::string>* g_calls = nullptr;

class Probe : public Component {
public:
    explicit Probe(std::string id) : _id(std::move(id)) {}
    std::string _id;

protected:
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const char* what) {
        if (g_calls) g_calls->push_back(_id + ":" + what);
    }
};

struct SceneFixture : ::testing::Test {
    std::vector<std::string> calls;
    Engine engine;
    Scene& scene = engine.GetScene();
    SceneFixture() { g_calls = &calls; }
    // The destructor body runs before the members are destroyed, and members go in reverse order,
    // so engine goes before calls. Clearing the pointer here means that calls made while the
    // engine tears down are not recorded.
    ~SceneFixture() override { g_calls = nullptr; }
    void Frame() { engine.Frame(1.0f / 60.0f); }
    // Empties the log as it reads it, so each comparison covers only the calls made since the
    // previous Take.
    std::vector<std::string> Take() {
        auto out = calls;
        calls.clear();
        return out;
    }
};
}  // namespace

TEST_F(SceneFixture, LifecycleRunsInOrderAndStartOnceBeforeFirstUpdate) {
    GameObject* o = scene.CreateObject("a");
    o->AddComponent<Probe>("a");
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:awake", "a:enable"}));
    Frame();
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:start", "a:update", "a:update"}));
    scene.Destroy(o);
    EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
    Frame();
    // The object still gets the update of the frame in which its destruction falls due; disable
    // and destroy follow at the end of that frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:update", "a:disable", "a:destroy"}));
}

TEST_F(SceneFixture, DisablingAParentDisablesTheSubtreeAndReenablingRestoresIt) {
    GameObject* parent = scene.CreateObject("p");
    GameObject* child = scene.CreateObject("c", &parent->GetTransform());
    parent->AddComponent<Probe>("p");
    child->AddComponent<Probe>("c");
    Frame();
    Take();
    parent->SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"p:disable", "c:disable"}));
    EXPECT_FALSE(child->ActiveInHierarchy());
    // Switching the parent off must leave the child's own flag alone: only its state in the
    // hierarchy changes.
    EXPECT_TRUE(child->ActiveSelf());
    Frame();
    EXPECT_TRUE(Take().empty()) << "inactive components get no updates";
    parent->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"p:enable", "c:enable"}));
}

TEST_F(SceneFixture, InactiveObjectAwakesOnlyWhenFirstActivated) {
    GameObject* o = scene.CreateObject("x");
    o->SetActive(false);
    o->AddComponent<Probe>("x");
    EXPECT_TRUE(Take().empty());
    // Awake was held back, not lost: adding the component to an inactive object made no call, and
    // the first activation runs awake and then enable.
    o->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"x:awake", "x:enable"}));
}

TEST_F(SceneFixture, WeakReferencesReadAbsentAfterDestroy) {
    GameObject* o = scene.CreateObject("w");
    Probe* p = o->AddComponent<Probe>("w");
    Ref<GameObject> obj(o);
    Ref<Probe> comp(p);
    scene.Destroy(o);
    EXPECT_TRUE(obj) << "still there until the frame ends";
    Frame();
    EXPECT_FALSE(obj);
    EXPECT_FALSE(comp);
    EXPECT_EQ(comp.Get(), nullptr);
}

TEST_F(SceneFixture, ReparentingKeepsWorldPlacement) {
    GameObject* a = scene.CreateObject("a");
    a->GetTransform().SetPosition({2, 0, 0});
    a->GetTransform().SetLocalEulerAngles({0, 0, 90});
    a->GetTransform().SetLocalScale({2, 2, 2});
    GameObject* b = scene.CreateObject("b");
    b->GetTransform().SetPosition({3, 1, 0});
    // With one argument SetParent keeps the world place and works out new local values, so b stays
    // at (3, 1, 0).
    b->GetTransform().SetParent(&a->GetTransform());
    Vec3 p = b->GetTransform().Position();
    EXPECT_NEAR(p.x, 3, 1e-5);
    EXPECT_NEAR(p.y, 1, 1e-5);
    Vec3 local = b->GetTransform().LocalPosition();
    EXPECT_NEAR(local.x, 0.5, 1e-5);  // (1,1) rotated back by 90 degrees, halved
    EXPECT_NEAR(local.y, -0.5, 1e-5);
    EXPECT_NEAR(b->GetTransform().LocalScale().x, 0.5, 1e-5);
    b->GetTransform().SetParent(nullptr);
    EXPECT_NEAR(b->GetTransform().Position().x, 3, 1e-5);
}

TEST_F(SceneFixture, TemplatesBuildFreshCopiesAndPrototypesNeverRun) {
    Template t{"thing", [](Scene& s) {
                   GameObject* root = s.CreateObject("thing");
                   root->GetTransform().SetLocalPosition({1, 2, 3});
                   root->AddComponent<Probe>("t");
                   s.CreateObject("child", &root->GetTransform());
                   return root;
               }};
    GameObject* proto = scene.CreatePrototype(t);
    ASSERT_NE(proto, nullptr);
    EXPECT_TRUE(proto->IsPrototype());
    Frame();
    EXPECT_TRUE(Take().empty()) << "a prototype gets no lifecycle calls";
    GameObject* parent = scene.CreateObject("parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    GameObject* copy = scene.Instantiate(*proto, &parent->GetTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTransform().LocalPosition(), (Vec3{1, 2, 3}));
    // The template's local x of 1 counts from the parent at 10, giving 11.
    EXPECT_NEAR(copy->GetTransform().Position().x, 11, 1e-5);
    EXPECT_EQ(copy->GetTransform().ChildCount(), 1);
    // Only the root carries a Probe and the prototype stays silent, so one copy gives exactly
    // these two calls.
    EXPECT_EQ(Take(), (std::vector<std::string>{"t:awake", "t:enable"}));
    EXPECT_NE(copy, proto);
}

TEST_F(SceneFixture, MissingFactoryIsLoggedNotFatal) {
    LogCapture log;
    Template empty{"nothing", nullptr};
    EXPECT_EQ(scene.Instantiate(empty), nullptr);
    EXPECT_EQ(log.CountLevel(Log::Level::Error), 1);
}

TEST_F(SceneFixture, SceneLoadDestroysAllButSurvivorsAfterTheFrame) {
    int builds = 0;
    scene.RegisterScene("Game", [&](Scene& s) {
        ++builds;
        s.CreateObject("level");
    });
    scene.LoadSceneNow("Game");
    GameObject* keeper = scene.CreateObject("keeper");
    scene.DontDestroyOnLoad(keeper);
    // Both references are taken before the reload, because the factory builds a new object under
    // the same name: this one must go absent while Find later returns its replacement.
    Ref<GameObject> level(scene.Find("level"));
    Ref<GameObject> keep(keeper);
    std::string loaded;
    scene.SceneLoaded.Subscribe([&](const std::string& n) { loaded = n; });
    scene.LoadScene("Game");
    EXPECT_TRUE(level);
    Frame();
    EXPECT_FALSE(level);
    EXPECT_TRUE(keep);
    // One build comes from LoadSceneNow, the other from LoadScene at the end of the frame.
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(loaded, "Game");
    EXPECT_NE(scene.Find("level"), nullptr);
}

TEST(MathTest, EulerRoundTripAndDepthAngleInRange) {
    struct Case {
        Vec3 in;
        float z;
    } cases[] = {{{0, 0, 18}, 18}, {{0, 0, -18}, 342}, {{0, 180, 0}, 0}, {{0, 0, 360}, 0}, {{30, 40, 50}, 50}};
    for (const auto& c : cases) {
        // Angles come back from 0 up to but not including 360: -18 reads as 342, and 360 as 0.
        Vec3 e = Quat::Euler(c.in).EulerAngles();
        EXPECT_NEAR(e.z, c.z, 1e-3) << c.in.z;
        EXPECT_GE(e.z, 0);
        EXPECT_LT(e.z, 360);
    }
    Vec3 e = Quat::Euler(30, 40, 50).EulerAngles();
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 40, 1e-3);
}

namespace {
// Destroys another object from its own teardown, as a window closing its background does.
class DestroysOther : public Component {
public:
    GameObject* other = nullptr;

protected:
    void OnDestroy() override { Owner().GetScene().Destroy(other); }
};
}  // namespace

TEST_F(SceneFixture, AnObjectDestroyedFromATeardownStillGetsItsOwnCallsAndLeavesItsParent) {
    GameObject* parent = scene.CreateObject("parent");
    GameObject* victim = scene.CreateObject("victim", &parent->GetTransform());
    victim->AddComponent<Probe>("v");
    GameObject* killer = scene.CreateObject("killer");
    killer->AddComponent<DestroysOther>()->other = victim;
    Frame();
    Take();
    scene.Destroy(killer);
    Frame();
    // The victim is destroyed during the killer's teardown, when the updates of the frame are
    // over. Its disable and destroy must still come within that same frame, and the parent must
    // drop it from its children.
    EXPECT_EQ(Take(), (std::vector<std::string>{"v:update", "v:disable", "v:destroy"}));
    EXPECT_EQ(parent->GetTransform().ChildCount(), 0);
}
