// Costs of the runtime's per-frame machinery: routine resumption against plain callbacks,
// the frame's overhead per component, and what a busy steady frame costs and allocates.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "tests/support/BusyCoreScene.h"
#include "tools/allocations/AllocationCounter.h"

using namespace engine;

namespace {

constexpr int kRoutines = 10000;

struct Ticker : Component {
    long ticks = 0;
    Routine Tick() {
        for (;;) {
            co_await Wait::NextFrame();
            ++ticks;
        }
    }
};

struct Empty : Component {
    void Update() override { benchmark::ClobberMemory(); }
};

}  // namespace

// 10,000 live routines each waiting one frame; one iteration resumes all of them once.
static void BM_RoutineResume(benchmark::State& state) {
    World world;
    auto& ticker = world.CreateObject("ticker").AddComponent<Ticker>();
    for (int i = 0; i < kRoutines; ++i) ticker.StartRoutine(ticker.Tick());
    world.Step(0.016f);
    for (auto _ : state) {
        world.Step(0.016f);
    }
    benchmark::DoNotOptimize(ticker.ticks);
    state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_RoutineResume);

// The same count of plain std::function calls.
static void BM_CallbackBaseline(benchmark::State& state) {
    long ticks = 0;
    std::vector<std::function<void()>> callbacks;
    for (int i = 0; i < kRoutines; ++i) callbacks.emplace_back([&ticks] { ++ticks; });
    for (auto _ : state) {
        for (auto& callback : callbacks) callback();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(ticks);
    state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_CallbackBaseline);

// One frame of 1,000 objects with one empty every-frame component each.
static void BM_FrameOverhead(benchmark::State& state) {
    World world;
    for (int i = 0; i < 1000; ++i) world.CreateObject("o").AddComponent<Empty>();
    world.Step(0.016f);
    for (auto _ : state) world.Step(0.016f);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameOverhead);

// A steady frame of a core-only world with routines of every wait, messages, delayed
// calls and a subtree toggled each frame. Reports heap allocations per frame (0 is the
// target) and fails if there are any.
static void BM_BusyCoreFrame(benchmark::State& state) {
    using dm_tools::AllocationCounter;
    World world;
    testing_support::BuildBusyCoreScene(world, 200);
    for (int i = 0; i < 120; ++i) world.Step(0.016f);
    AllocationCounter::Start();
    for (auto _ : state) world.Step(0.016f);
    AllocationCounter::Stop();
    const double perFrame =
        static_cast<double>(AllocationCounter::Count()) / static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = perFrame;
    if (perFrame != 0.0) state.SkipWithError("a steady frame allocated");
}
BENCHMARK(BM_BusyCoreFrame);
