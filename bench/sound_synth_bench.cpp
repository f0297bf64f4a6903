// Time to synthesise the game's sounds at start-up; the budget is well under 50 ms.
#include <benchmark/benchmark.h>

#include "sound/GameSounds.h"

namespace {
using SoundPool::GameSounds;

// The clip maker is a template argument, so one timing body serves each sound and every
// instantiation is a plain function that BENCHMARK can register.
template <GameSounds::Clip (*Make)()>
void BM_Make(benchmark::State& state) {
    // DoNotOptimize keeps the returned clip in use, so the compiler cannot drop the synthesis
    // being timed as dead work.
    for (auto _ : state) benchmark::DoNotOptimize(Make());
}

void BM_MakeAll(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(GameSounds::MakeAll());
}
}  // namespace

// Name replaces the template instantiation's long text in the report.
BENCHMARK(BM_Make<&GameSounds::MakeStack>)->Name("Stack")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Make<&GameSounds::MakeUnstack>)->Name("Unstack")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Make<&GameSounds::MakeExplosion>)->Name("Explosion")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Make<&GameSounds::MakeLose>)->Name("Lose")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Make<&GameSounds::MakeMusic>)->Name("Music")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeAll)->Name("All")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
