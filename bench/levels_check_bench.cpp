// Time to check every authored level as `fulcrum-levels check` does (the limits, every random
// draw solved, bombs avoided, no two levels alike) and to measure their difficulty as
// `fulcrum-levels difficulty` does. Run with --benchmark_repetitions=N for the median.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/AllocCounter.h"
#include "content/LevelSolverSettings.h"
#include "content/SphereKinds.h"
#include "levels/LevelChecker.h"
#include "levels/LevelDifficulty.h"
#include "gameplay/LevelsFile.h"
#include "platform/Resources.h"

namespace {
std::vector<Configs::LevelData> ShippedLevels() {
    std::vector<Configs::LevelData> levels;
    Configs::LevelsFile::Load(Platform::Resources::Root() + "/levels.json", Content::SphereTemplateNames(), levels);
    return levels;
}

void BM_CheckAllLevels(benchmark::State& state) {
    const auto levels = ShippedLevels();
    const Controllers::LevelSolver solver(Content::AuthoredSolverSettings(), Content::SphereMasses());
    const Controllers::LevelChecker checker(solver);
    std::size_t invalid = 0, draws = 0;
    const std::size_t before = AllocCount();
    for (auto _ : state) {
        const auto reports = checker.CheckAll(levels);
        invalid = draws = 0;
        for (const auto& report : reports) {
            invalid += !report.Valid();
            draws += report.draws;
        }
        benchmark::DoNotOptimize(reports.data());
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["solves"] = static_cast<double>(draws);
    state.counters["invalid"] = static_cast<double>(invalid);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocCount() - before),
                                                  benchmark::Counter::kAvgIterations);
}

void BM_DifficultyOfAllLevels(benchmark::State& state) {
    const auto levels = ShippedLevels();
    const Controllers::LevelSolver solver(Content::AuthoredSolverSettings(), Content::SphereMasses());
    const Controllers::LevelDifficulty difficulty(solver);
    std::size_t sampled = 0;
    for (auto _ : state) {
        const auto figures = difficulty.MeasureAll(levels);
        sampled = 0;
        for (const auto& f : figures) sampled += f.monteCarlo || f.drawsSampled;
        benchmark::DoNotOptimize(figures.data());
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["sampled"] = static_cast<double>(sampled);
}

void BM_LoadLevelFile(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ShippedLevels());
}
}  // namespace

BENCHMARK(BM_CheckAllLevels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DifficultyOfAllLevels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLevelFile)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
