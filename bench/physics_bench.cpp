// Cost of one physics step's trigger detection and of a screen ray in a scene the size of a
// level: a plank, six sticks, a row of spheres each with a solid ball, a trigger volume and a
// top stick, bombs, ground and the drag surface (about fifty colliders). The step should stay
// allocation-free once it has seen the largest number of contacts. BM_PhysicsStep/N does the
// same for fields of N spheres, to show how the step grows with the scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "AllocCounter.h"
#include "SphereField.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Layers.h"
#include "platform/PhysicsWorld.h"
#include "platform/SphereCollider.h"

using namespace Platform;

namespace {

struct LevelScene {
    Engine engine;
    Scene& scene = engine.GetScene();
    PhysicsWorld& physics = engine.System<PhysicsWorld>();
    GameObject* plank;
    std::vector<GameObject*> spheres;

    static void Ball(GameObject* o, float radius, bool trigger) {
        auto* c = o->AddComponent<SphereCollider>();
        c->radius = radius;
        c->isTrigger = trigger;
    }
    static void Block(GameObject* o, Vec3 size, bool trigger) {
        auto* c = o->AddComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
    }

    LevelScene() {
        GameObject* cam = scene.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 3, -10});
        cam->AddComponent<Camera>();
        plank = scene.CreateObject("Plank");
        plank->GetTransform().SetPosition({0, 1.6f, 0});
        Block(plank, {7.2f, 0.24f, 1.2f}, false);
        for (int i = -3; i <= 3; ++i) {
            if (i == 0) continue;
            GameObject* stick = scene.CreateObject("Stick", &plank->GetTransform());
            stick->GetTransform().SetLocalPosition({static_cast<float>(i), 0.57f, 0});
            Ball(stick, 0.45f, true);
        }
        for (int i = 0; i < 12; ++i) {
            GameObject* sphere = scene.CreateObject("Sphere");
            sphere->GetTransform().SetPosition({-5.5f + static_cast<float>(i), 0.4f, -2});
            Ball(sphere, 0.4f, false);
            Ball(sphere, 0.42f, true);
            GameObject* top = scene.CreateObject("TopStick", &sphere->GetTransform());
            top->GetTransform().SetLocalPosition({0, 0.8f, 0});
            Ball(top, 0.45f, true);
            spheres.push_back(sphere);
        }
        for (float x : {-2.5f, 0.0f, 2.5f}) {
            GameObject* bomb = scene.CreateObject("Bomb");
            bomb->GetTransform().SetPosition({x, 0.9f, 0});
            Ball(bomb, 0.3f, true);
        }
        Block(scene.CreateObject("Ground"), {40, 1, 10}, false);
        GameObject* water = scene.CreateObject("DragSurface");
        water->SetLayer(Layers::Water);
        water->GetTransform().SetPosition({0, 2, 0});
        Block(water, {40, 20, 0.1f}, true);
        engine.Frame(1.0f / 60);
    }

    // Sweeps the spheres over the sticks and tilts the plank, so contacts start and end.
    void Move(int step) {
        float phase = static_cast<float>(step) * 0.05f;
        for (std::size_t i = 0; i < spheres.size(); ++i)
            spheres[i]->GetTransform().SetPosition(
                {-5.5f + static_cast<float>(i) + std::sin(phase + static_cast<float>(i)), 1.6f + 0.6f * std::cos(phase), 0});
        plank->GetTransform().SetLocalEulerAngles({0, 0, 18 * std::sin(phase * 0.3f)});
    }
};

void BM_TriggerStep(benchmark::State& state) {
    LevelScene level;
    for (int i = 0; i < 400; ++i) {  // reach the largest contact set first
        level.Move(i);
        level.physics.AfterPhysicsStep();
    }
    int step = 0;
    std::size_t allocsBefore = AllocCount();
    for (auto _ : state) {
        level.Move(step++);
        level.physics.AfterPhysicsStep();
    }
    const std::size_t allocs = AllocCount() - allocsBefore;
    state.counters["colliders"] = static_cast<double>(level.physics.ColliderCount());
    state.counters["allocs_per_step"] = static_cast<double>(allocs) / static_cast<double>(std::max<int>(step, 1));
}

void BM_PhysicsStep(benchmark::State& state) {
    const std::size_t heapBefore = HeapBytesInUse();
    SphereField field(static_cast<int>(state.range(0)));
    PhysicsWorld& physics = field.engine.System<PhysicsWorld>();
    const std::size_t heapScene = HeapBytesInUse();
    int step = 0;
    for (; step < 200; ++step) {  // the contact set grows to its largest first
        field.Move(step);
        physics.AfterPhysicsStep();
    }
    const std::size_t allocsBefore = AllocCount();
    int timed = 0;
    for (auto _ : state) {
        field.Move(step++);  // the scene's own moves are not the step's cost
        const auto began = std::chrono::steady_clock::now();
        physics.AfterPhysicsStep();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
        ++timed;
    }
    state.counters["colliders"] = static_cast<double>(physics.ColliderCount());
    state.counters["contacts"] = static_cast<double>(physics.ContactCount());
    state.counters["allocs_per_step"] =
        static_cast<double>(AllocCount() - allocsBefore) / static_cast<double>(std::max(timed, 1));
    state.counters["scene_bytes"] = static_cast<double>(heapScene - heapBefore);
    state.counters["step_bytes"] = static_cast<double>(HeapBytesInUse() - heapScene);
}

void BM_ScreenRay(benchmark::State& state) {
    LevelScene level;
    Camera* camera = Camera::Main();
    const unsigned water = Layers::Mask(Layers::NameToLayer("Water"));
    float y = 0;
    for (auto _ : state) {
        RaycastHit hit;
        y = y > 1900 ? 0 : y + 7;
        benchmark::DoNotOptimize(level.physics.Raycast(camera->ScreenPointToRay({540, y}), 100, water, true, hit));
    }
}

}  // namespace

BENCHMARK(BM_TriggerStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScreenRay)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
