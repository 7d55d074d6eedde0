// The survival scene as the phone runs it, headless: one steady frame of a wave whose
// soldiers (26 or 52, the argument) hunt the player down and shoot at them. Nobody dies:
// the player is kept alive and the soldiers cannot be killed, so every measured frame is
// the same fight; the autoplay bot is not at the controls, so its cost is not counted.
// The allocations counter is every allocation of a frame, whoever makes it.
#include <benchmark/benchmark.h>

#include "app/Host.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/npc/TacticalAgent.h"
#include "framework/player/PlayerVitals.h"
#include "game/core/Constants.h"
#include "game/survival/MyWaveManager.h"
#include "tools/allocations/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One measured frame, apart from the set-up's, so a profiler can collect it alone
// (valgrind --tool=callgrind --toggle-collect='*SteadyFrame*').
[[gnu::noinline]] void SteadyFrame(engine::World& world) {
    world.Step(kFrame);
}

}  // namespace

static void BM_SurvivalFrame(benchmark::State& state) {
    engine::Log::Configure(true);
    const int soldiers = static_cast<int>(state.range(0));
    app::Host host(app::HostOptions{"", true, 5});
    engine::World& world = host.GetWorld();
    host.Boot();
    game::Constants::ResetForNewRun();
    game::Constants::sceneToLoad = 2;
    world.LoadSceneNow(2);
    // The first wave is the size measured; it starts 5 s in.
    auto* waves = world.FindObjectOfType<game::MyWaveManager>();
    auto* player = world.FindObjectOfType<framework::PlayerVitals>();
    if (!waves || !player) {
        state.SkipWithError("no survival scene");
        return;
    }
    waves->enemies = soldiers;
    player->blocking = true;
    for (int i = 0; i < 6 * 60; ++i) world.Step(kFrame);
    for (framework::TacticalAgent* soldier : world.FindObjectsOfType<framework::TacticalAgent>())
        soldier->health = 1e9f;
    for (int i = 0; i < 20 * 60; ++i) world.Step(kFrame);  // they have come and found the player

    dm_tools::AllocationCounter::Start();
    for (auto _ : state) SteadyFrame(world);
    dm_tools::AllocationCounter::Stop();
    const auto made = dm_tools::AllocationCounter::Count();

    int alive = 0, fighting = 0;
    for (framework::TacticalAgent* soldier : world.FindObjectsOfType<framework::TacticalAgent>()) {
        alive += !soldier->IsDead();
        fighting += soldier->Current() == framework::TacticalAgent::Mode::Combat;
    }
    if (alive != soldiers) state.SkipWithError("a soldier died: not the fight measured");
    if (world.FindWithTag("FailedMenu") || player->dead)
        state.SkipWithError("the player died: not the fight measured");
    state.counters["alive"] = alive;
    state.counters["fighting"] = fighting;
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SurvivalFrame)->Arg(26)->Arg(52)->Unit(benchmark::kMicrosecond);
