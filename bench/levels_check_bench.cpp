// Time to check every authored level as `fulcrum-levels check` does (the limits, every random
// draw solved, bombs avoided, no two levels alike) and to measure their difficulty as
// `fulcrum-levels difficulty` does, and to answer the hint's question from live positions. Run
// with --benchmark_repetitions=N for the median.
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
// Each call opens and parses levels.json again, so the other benchmarks call this once before
// their timed loop and only BM_LoadLevelFile pays for it inside one.
std::vector<Configs::LevelData> ShippedLevels() {
    std::vector<Configs::LevelData> levels;
    Configs::LevelsFile::Load(Platform::Resources::Root() + "/levels.json", Content::SphereTemplateNames(), levels);
    return levels;
}

// The levels, solver and checker are built before the loop, so the time covers CheckAll, the tally
// over its reports and freeing them.
void BM_CheckAllLevels(benchmark::State& state) {
    const auto levels = ShippedLevels();
    const Controllers::LevelSolver solver(Content::AuthoredSolverSettings(), Content::SphereMasses());
    const Controllers::LevelChecker checker(solver);
    std::size_t invalid = 0, draws = 0;
    // Taken after the set-up, so loading the levels stays out of "allocs"; kAvgIterations then
    // divides the difference by the number of passes.
    const std::size_t before = AllocCount();
    for (auto _ : state) {
        const auto reports = checker.CheckAll(levels);
        // Cleared on every pass, so the counters describe one check of all levels however many
        // passes the library chooses to run.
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
        // The two flags are joined before adding, so a level with both set counts once: it adds 1,
        // not 2.
        for (const auto& f : figures) sampled += f.monteCarlo || f.drawsSampled;
        benchmark::DoNotOptimize(figures.data());
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["sampled"] = static_cast<double>(sampled);
}

// The in-game hint's question: the first drag of a shortest win, from each level's start and
// from the position after that drag (a fresh search each time, as a hint asks once per press).
void BM_FirstDragOfEveryLevel(benchmark::State& state) {
    const auto levels = ShippedLevels();
    const Controllers::LevelSolver solver(Content::AuthoredSolverSettings(), Content::SphereMasses());
    std::vector<Controllers::PlayPosition> positions;
    for (const auto& level : levels) {
        Controllers::PlayPosition start;
        std::string problem;
        // A level that gives no start position is left out, so "positions" can be lower than the
        // level count suggests.
        if (!solver.StartPosition(level, start, problem)) continue;
        positions.push_back(start);
        const auto first = solver.FirstDrag(start);
        // Only a Place drag is played on here. With no answer, or a drag of another kind, the
        // level contributes its start position alone.
        if (!first || first->kind != Controllers::DragKind::Place) continue;
        Controllers::PlayPosition after = start;
        // Plays the drag by hand on a copy: the entry is matched by its rowIndex, not by its place
        // in the row. It is copied to the stack before the erase, which invalidates the iterator,
        // so the loop must break straight after.
        for (auto it = after.row.begin(); it != after.row.end(); ++it) {
            if (it->rowIndex != first->rowIndex) continue;
            after.stacks[static_cast<std::size_t>(first->slot)].push_back(*it);
            after.row.erase(it);
            break;
        }
        positions.push_back(after);
    }
    std::size_t answered = 0;
    for (auto _ : state) {
        answered = 0;
        for (const auto& position : positions) answered += solver.FirstDrag(position).has_value();
        benchmark::DoNotOptimize(answered);
    }
    state.counters["positions"] = static_cast<double>(positions.size());
    state.counters["answered"] = static_cast<double>(answered);
    // The rate flag gives positions times passes over elapsed seconds, and kInvert turns that into
    // seconds per position. With 200 positions and 0.01 s a pass, the rate is 20000 per second and
    // the result 0.00005, or 50 microseconds.
    state.counters["per_position_us"] = benchmark::Counter(static_cast<double>(positions.size()),
                                                           benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}

// The returned vector is a temporary, so freeing the levels is timed along with reading them.
void BM_LoadLevelFile(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ShippedLevels());
}
}  // namespace

BENCHMARK(BM_CheckAllLevels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DifficultyOfAllLevels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstDragOfEveryLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLevelFile)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
