// One frame of a scene of 200 objects with 50 tweens running: time per frame and heap
// allocations per frame. Once the tween pool has grown, a frame must allocate nothing.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AllocCounter.h"
#include "platform/Engine.h"
#include "platform/TweenManager.h"

namespace {
using namespace Platform;

constexpr float Step = 1.0f / 60.0f;

class Alpha : public Component {
public:
    float value = 1;
};

// 200 objects; a quarter of them loop a tween forever, in the shapes the game uses:
// back-and-forth moves, plank-like turns, button pulses, star punches, blinking fades.
std::unique_ptr<Engine> BuildScene() {
    auto engine = std::make_unique<Engine>();
    Scene& scene = engine->GetScene();
    for (int i = 0; i < 200; ++i) {
        GameObject* o = scene.CreateObject("object");
        o->GetTransform().SetPosition({static_cast<float>(i % 20), static_cast<float>(i / 20), 0});
        if (i % 4 != 0) continue;
        const float x = o->GetTransform().Position().x;
        Sequence seq = Tweens().NewSequence();
        switch ((i / 4) % 5) {
            case 0:
                seq.Append(Tweens().MoveX(*o, x + 2, 0.7f)).Append(Tweens().MoveX(*o, x, 0.7f));
                break;
            case 1:
                seq.Append(Tweens().RotateLocal(*o, {0, 0, 20}, 1.0f).SetEase(Ease::OutSine))
                    .Append(Tweens().RotateLocal(*o, {0, 0, -20}, 1.0f).SetEase(Ease::OutSine));
                break;
            case 2:
                seq.AppendInterval(0.25f)
                    .Append(Tweens().Scale(*o, 1.15f, 0.3f))
                    .Append(Tweens().Scale(*o, 1.0f, 0.3f))
                    .Append(Tweens().Scale(*o, 1.15f, 0.3f))
                    .Append(Tweens().Scale(*o, 1.0f, 0.3f));
                break;
            case 3:
                seq.Append(Tweens().PunchScale(*o, {0.5f, 0.5f, 0.5f}, 1.0f, 2, 1)).AppendInterval(0.2f);
                break;
            default: {
                Alpha* a = o->AddComponent<Alpha>();
                auto get = [a] { return a->value; };
                auto set = [a](float v) { a->value = v; };
                seq.Append(Tweens().Fade(get, set, 0, 0.25f, o)).Append(Tweens().Fade(get, set, 1, 0.25f, o));
                break;
            }
        }
        seq.AppendCallback([] {}).SetLoops(-1);
    }
    // Past every loop's first turn, so each tween has started and the pools have grown.
    for (int i = 0; i < 240; ++i) engine->Frame(Step);
    return engine;
}

template <class Body>
void MeasureFrames(benchmark::State& state, Body body) {
    std::unique_ptr<Engine> engine = BuildScene();
    const std::size_t before = AllocCount();
    for (auto _ : state) body(*engine);
    const std::size_t allocations = AllocCount() - before;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["tweens"] = Tweens().ActiveCount();
    if (allocations != 0) state.SkipWithError("a steady frame allocated on the heap");
}

void BM_Frame(benchmark::State& state) {
    MeasureFrames(state, [](Engine& engine) { engine.Frame(Step); });
}

void BM_TweenUpdateOnly(benchmark::State& state) {
    MeasureFrames(state, [](Engine&) { Tweens().TweenPhase(Step); });
}

// What making a sequence costs: three tweens and a callback, then killed.
void BM_MakeSequence(benchmark::State& state) {
    std::unique_ptr<Engine> engine = BuildScene();
    GameObject* o = engine->GetScene().CreateObject("made");
    const std::size_t before = AllocCount();
    for (auto _ : state) {
        Sequence seq = Tweens().NewSequence();
        seq.Append(Tweens().Move(*o, {1, 0, 0}, 0.2f))
            .Join(Tweens().Scale(*o, 2.0f, 0.2f))
            .Append(Tweens().RotateLocal(*o, {0, 0, 90}, 1.0f))
            .AppendCallback([o] { benchmark::DoNotOptimize(o); });
        seq.Kill();
    }
    state.counters["allocs/sequence"] = benchmark::Counter(static_cast<double>(AllocCount() - before) /
                                                           static_cast<double>(state.iterations()));
}
}  // namespace

BENCHMARK(BM_Frame)->Name("Frame/200objects/50tweens")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenUpdateOnly)->Name("TweenUpdate/50tweens")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MakeSequence)->Name("MakeSequence/3tweens+callback")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
