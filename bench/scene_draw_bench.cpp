// Cost of drawing a field of N spheres (a lit mesh, a blob shadow and a label each) through the
// scene renderer into an offscreen surface, and of waiting for the drawing to finish, on
// whatever GL ES 2 driver the surfaceless EGL platform offers (Mesa's software one on these
// machines); and of a frame that shows nothing new, which the renderer leaves undrawn.
// Counters: draw calls and how many per sphere, the CPU time to describe and to
// submit a frame, and the heap the scene and the renderer hold.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "AllocCounter.h"
#include "SphereField.h"
#include "platform/BuildTree.h"
#include "platform/render/Gl.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/SceneRenderer.h"

using namespace Platform;

namespace {

constexpr int Width = 540, Height = 960;

// skipUnchanged: the frame is the same as the last (as between moves in play), and the renderer
// is told to leave such frames undrawn: what remains is describing the frame and comparing it.
void SceneDraw(benchmark::State& state, bool skipUnchanged) {
    Render::OffscreenContext context;
    if (!context.Create(Width, Height, 0) || !context.MakeCurrent()) {
        state.SkipWithError("no offscreen GL ES 2 context");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    const std::size_t heapBefore = HeapBytesInUse();
    SphereField field(count);
    field.engine.SetScreenSize(Width, Height);
    Render::SceneRenderer scene;
    if (!scene.Initialize(Platform::BuildTree::Find().fontAtlas)) {
        state.SkipWithError("the scene renderer did not start");
        return;
    }
    scene.GetRenderer().SetSkipUnchanged(skipUnchanged);
    // First frames: buffers grow to the scene's size, and the GL driver builds the shader
    // variants the frame's states need (in the calling thread, on the heap).
    for (int warm = 0; warm < 3; ++warm) {
        scene.Draw(field.engine, Width, Height);
        glFinish();
    }
    const std::size_t heapReady = HeapBytesInUse();
    const std::size_t allocsBefore = AllocCount();
    double collect = 0, submit = 0;
    int frames = 0, drawn = 0;
    for (auto _ : state) {
        scene.Draw(field.engine, Width, Height);
        glFinish();
        collect += scene.LastFrame().collectSeconds;
        submit += scene.LastFrame().submitSeconds;
        ++frames;
        drawn += scene.LastFrame().renderer.drawn ? 1 : 0;
    }
    const std::size_t allocsAfter = AllocCount();  // before the counters below take any
    const auto& last = scene.LastFrame().renderer;
    const double n = std::max(frames, 1);
    state.counters["draw_calls"] = last.drawCalls;
    state.counters["calls_per_sphere"] = static_cast<double>(last.drawCalls) / count;
    state.counters["triangles"] = last.triangles;
    state.counters["collect_us"] = 1e6 * collect / n;
    state.counters["submit_us"] = 1e6 * submit / n;
    state.counters["allocs_per_frame"] = static_cast<double>(allocsAfter - allocsBefore) / n;
    state.counters["drawn_share"] = drawn / n;
    state.counters["bytes"] = static_cast<double>(heapReady - heapBefore);
}

void BM_SceneDraw(benchmark::State& state) { SceneDraw(state, false); }
void BM_SceneDrawUnchanged(benchmark::State& state) { SceneDraw(state, true); }

}  // namespace

BENCHMARK(BM_SceneDrawUnchanged)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_SceneDraw)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(0.5);

BENCHMARK_MAIN();
