// The game scene under load: one level cycle (build the next level, recycle the last) after
// warm-up, and one frame of a level in play while a sphere is being dragged.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "AllocCounter.h"
#include "content/GameScene.h"
#include "foundation/ConfigLibrary.h"
#include "foundation/ObjectPool.h"
#include "gameplay/GameController.h"
#include "gameplay/SphereController.h"
#include "persistence/SaveManager.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Storage.h"

namespace {
struct Game {
    std::string dir;
    std::unique_ptr<Platform::Engine> engine;
    Game() {
        char pattern[] = "/tmp/fulcrum-bench-XXXXXX";
        dir = mkdtemp(pattern);
        Platform::Storage::SetPersistentDataPath(dir);
        SaveManager::ResetForTests();
        CoreConfigs::Configs::ConfigLibrary::ResetForTests();
        Platform::Clock::Set({2026, 12, 23, 15, 0, 0});
        Platform::Log::SetSink([](Platform::Log::Level, std::string_view) {});
        engine = std::make_unique<Platform::Engine>();
        engine->SetScreenSize(1080, 1920);
        std::string error;
        if (!Content::Boot(*engine, error)) std::abort();
        engine->Frame(1.0f / 60);
    }
    ~Game() {
        engine.reset();
        Platform::Log::SetSink({});
        std::filesystem::remove_all(dir);
    }
    Controllers::GameController& Controller() { return *Controllers::GameController::Instance(); }
    void Cycle(int level) {
        auto& g = Controller();
        g.AdvanceLevelPosition();
        g.GenerateLevel(level % static_cast<int>(g._levels.size()));
        g.RecycleMap();
    }
};
}  // namespace

// A level transition: the next level built from the pool and the last one recycled into it.
static void BM_LevelCycle(benchmark::State& state) {
    Game game;
    const int count = static_cast<int>(game.Controller()._levels.size());
    for (int i = 0; i < 2 * count; ++i) game.Cycle(i);  // every template has been cloned
    auto* pool = Pools::ObjectPool::Instance();
    const int clones = pool->ClonesMade();
    int level = 0;
    std::size_t allocs = 0;
    for (auto _ : state) {
        std::size_t before = AllocCount();
        game.Cycle(level++);
        allocs += AllocCount() - before;
    }
    state.counters["allocs_per_cycle"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    state.counters["new_clones"] = pool->ClonesMade() - clones;
}
BENCHMARK(BM_LevelCycle)->Unit(benchmark::kMicrosecond);

// One frame of the whole game update with a sphere held and moving over the plank.
static void BM_FrameWhileDragging(benchmark::State& state) {
    Game game;
    auto& g = game.Controller();
    auto* sphere = g.Spheres().front();
    auto* cam = Platform::Camera::Main();
    Platform::Vec3 s = cam->WorldToScreenPoint(sphere->GetTransform().Position());
    auto& input = game.engine->GetInput();
    input.QueueDown({s.x, s.y});
    game.engine->Frame(1.0f / 60);
    for (int i = 0; i < 120; ++i) game.engine->Frame(1.0f / 60);  // steady state
    float x = s.x;
    std::size_t allocs = 0;
    for (auto _ : state) {
        x = x > 900 ? 150 : x + 3;
        input.QueueMove({x, 700});
        std::size_t before = AllocCount();
        game.engine->Frame(1.0f / 60);
        allocs += AllocCount() - before;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWhileDragging)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
