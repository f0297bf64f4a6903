// The session record's cost in play: one frame of an engine with the pointer moving, with and
// without the recorder writing it down (frame times that vary as a real display's do). The
// counters: heap allocations per frame and bytes of record per frame.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "AllocCounter.h"
#include "app/common/Options.h"
#include "app/common/SessionRecorder.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace {

float Dt(std::int64_t i) { return 1.0f / 60.0f + static_cast<float>(i % 7) * 1e-4f; }

void PlayFrames(benchmark::State& state, Platform::Engine& engine) {
    std::int64_t i = 0;
    const std::size_t before = AllocCount();
    for (auto _ : state) {
        engine.GetInput().QueueMove({static_cast<float>(i % 1000) * 0.5f, 300.25f});
        engine.Frame(Dt(i));
        ++i;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(AllocCount() - before) / static_cast<double>(i));
}

}  // namespace

static void BM_FrameUnrecorded(benchmark::State& state) {
    Platform::Log::SetSink([](Platform::Log::Level, std::string_view) {});
    Platform::Engine engine;
    PlayFrames(state, engine);
    Platform::Log::SetSink({});
}
BENCHMARK(BM_FrameUnrecorded);

static void BM_FrameRecorded(benchmark::State& state) {
    Platform::Log::SetSink([](Platform::Log::Level, std::string_view) {});
    char pattern[] = "/tmp/fulcrum-bench-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    const std::string path = dir + "/bench.session";
    {
        Platform::Engine engine;
        App::Options options;
        options.hasSeed = true;
        App::SessionRecorder recorder;
        std::string error;
        if (!recorder.StartAt(engine, options, "bench", path, error)) std::abort();
        // Past the start, so the file's size is the frames' records.
        engine.Frame(Dt(1));
        recorder.Flush();
        struct stat start {};
        stat(path.c_str(), &start);
        PlayFrames(state, engine);
        recorder.Flush();
        struct stat end {};
        stat(path.c_str(), &end);
        state.counters["bytes_per_frame"] = benchmark::Counter(static_cast<double>(end.st_size - start.st_size) /
                                                               static_cast<double>(state.iterations()));
        recorder.Finish("{}");
    }
    std::filesystem::remove_all(dir);
    Platform::Log::SetSink({});
}
BENCHMARK(BM_FrameRecorded);

BENCHMARK_MAIN();
