// Cost of an idle frame: 1,000 objects each with a per-frame component, and the number of
// heap allocations a steady-state frame makes (counted by replacing operator new; must be 0).
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "host/core/engine.h"

namespace {

class Spinner final : public host::Component {
    HOST_COMPONENT(Spinner)
    float angle = 0;
    void update() override { angle += engine().time().deltaTime; }
};

void BM_IdleFrame(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const int timers = static_cast<int>(state.range(1));
    host::Engine engine;
    engine.setSceneList({[objects](host::Scene& s) {
        for (int i = 0; i < objects; ++i) s.createObject("Spinner")->addComponent<Spinner>();
    }});
    engine.loadSceneNow(0);
    // Hooks of the services that will plug in, so their calls are part of the cost.
    int hookCalls = 0;
    for (auto phase :
         {host::FramePhase::Physics, host::FramePhase::Navigation, host::FramePhase::Input,
          host::FramePhase::Animation, host::FramePhase::Tween, host::FramePhase::Render})
        engine.addHook(phase, [&hookCalls] { ++hookCalls; });
    // Real-time timers waiting far in the future (a pool's delayed returns, say).
    for (int i = 0; i < timers; ++i) engine.deferred().after(1e6 + i, [] {});
    constexpr float kFrame = 1.0f / 60.0f;
    for (int i = 0; i < 120; ++i) engine.step(kFrame);  // warm up: starts, list growth

    long long before = heapAllocations();
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine.step(kFrame);
        ++frames;
    }
    long long made = heapAllocations() - before;
    state.counters["allocs_per_frame"] = frames ? double(made) / double(frames) : 0.0;
    state.SetItemsProcessed(frames * objects);
    benchmark::DoNotOptimize(hookCalls);
    if (made != 0) state.SkipWithError("the idle frame allocated on the heap");
}
BENCHMARK(BM_IdleFrame)
    ->ArgNames({"objects", "timers"})
    ->Args({1000, 0})
    ->Args({1000, 100})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
