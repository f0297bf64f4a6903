// Cost of the saves the game makes after every won level, and of reading the record back.
// Run: persistence_bench (medians over repetitions are printed as *_median).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench/AllocCounter.h"
#include "persistence/DataController.h"
#include "persistence/SaveManager.h"
#include "persistence/SaveManagerSafe.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Storage.h"

namespace {
class Skin {
public:
    explicit Skin(int id) : _id(id) {}
    int ID() const { return _id; }
    bool Purchased() const { return _id == 0; }
    bool Selected() const { return _id == 0; }

private:
    int _id;
};

// A store as a player's would look after some play: both records and the rate-app entries,
// in a fresh folder of its own.
class StoreInFolder {
public:
    StoreInFolder() {
        Platform::Log::SetSink([](Platform::Log::Level, std::string_view) {});  // "Game Saved" on every save
        char pattern[] = "/tmp/fulcrum-persistence-bench-XXXXXX";
        _dir = mkdtemp(pattern) ? pattern : "/tmp";
        Platform::Storage::SetPersistentDataPath(_dir);
        SaveManager::ResetForTests();
        std::vector<std::pair<int, Skin>> skins;
        for (int id = 0; id < 8; ++id) skins.emplace_back(id, Skin(id));
        DataController::SaveCustomization(skins, 120);
        SaveManagerSafe::Add("offered_at", Platform::DateTime{2026, 12, 23, 11, 0, 0});
        SaveManagerSafe::Add("lvl_passed", 12);
        DataController::SaveGame(41, 141, 0, true, true, true, true, 19, "English");
    }
    ~StoreInFolder() {
        SaveManager::ResetForTests();
        Platform::Storage::SetPersistentDataPath("");
        Platform::Log::SetSink({});
        std::error_code ignored;
        std::filesystem::remove_all(_dir, ignored);
    }

private:
    std::string _dir;
};

void BM_SaveGame(benchmark::State& state) {
    StoreInFolder store;
    int level = 0;
    for (auto _ : state) {
        DataController::SaveGame(level, level + 100, 0, true, true, true, true, 19, "English");
        ++level;
    }
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_LoadGame(benchmark::State& state) {
    StoreInFolder store;
    std::size_t allocations = AllocCount();
    for (auto _ : state) benchmark::DoNotOptimize(DataController::LoadGame());
    state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(AllocCount() - allocations),
                                                     benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
}  // namespace

BENCHMARK_MAIN();
