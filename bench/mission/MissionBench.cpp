// A mission as the phone runs it: the cost of one frame of mission 5 in progress (the
// autoplay pilot fighting, the fight kept going), headless and drawn, with the level's props
// once and twice over, its heap allocations; one frame of mission 20 with its hostages out
// and the garrison on them; and the cost of building the mission from the scene load to its
// first frame.
#include <benchmark/benchmark.h>

#include <glm/geometric.hpp>
#include <memory>

#include "app/Host.h"
#include "app/SteadyFight.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Window.h"
#include "framework/npc/NpcVitals.h"
#include "framework/npc/TacticalAgent.h"
#include "framework/player/PlayerVitals.h"
#include "game/core/Constants.h"
#include "game/npc/AI.h"
#include "tools/allocations/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 300;  // the first contacts made, the soldiers in the fight
// Fixed, so every run measures the same stretch of the same fight: 50 s of game time.
constexpr int kMeasuredFrames = 3000;

app::HostOptions Seeded() {
    app::HostOptions options;
    options.seedGiven = true;
    options.seed = 1;
    return options;
}

// The frames of a fight kept going; fails the benchmark unless the fight held: the player
// alive, every soldier alive, and both sides shooting while it was measured.
void MeasureFight(benchmark::State& state, app::Host& host) {
    engine::Log::Configure(true);
    engine::World& world = host.GetWorld();
    if (!host.Ready() || !host.Boot()) {
        state.SkipWithError("the game did not start");
        return;
    }
    app::SteadyFight fight(world, {.mission = 5, .propCopies = static_cast<int>(state.range(0))});
    for (int i = 0; i < kWarmUpFrames; ++i) fight.Step(kFrame);
    const app::SteadyFight::Status before = fight.Read();
    dm_tools::AllocationCounter::Start();
    for (auto _ : state) fight.Step(kFrame);
    dm_tools::AllocationCounter::Stop();
    const double perFrame = static_cast<double>(dm_tools::AllocationCounter::Count()) /
                            static_cast<double>(state.iterations());
    const app::SteadyFight::Status after = fight.Read();
    if (!after.playerAlive) state.SkipWithError("the player died: the fight was not kept going");
    if (after.soldiers == 0 || after.soldiersAlive < after.soldiers)
        state.SkipWithError("a soldier died: the fight was not kept going");
    if (after.soldierShots <= before.soldierShots)
        state.SkipWithError("the soldiers did not shoot while measured");
    if (after.playerShots <= before.playerShots)
        state.SkipWithError("the player did not shoot while measured");
    state.counters["objects"] = static_cast<double>(world.ObjectCount());
    state.counters["allocs_per_frame"] = perFrame;
    state.counters["soldier_shots"] = after.soldierShots - before.soldierShots;
}

// One measured frame, apart so a profiler can count its instructions
// (valgrind --tool=callgrind: the inclusive cost of SteadyFrame over its calls).
[[gnu::noinline]] void SteadyFrame(engine::World& world) {
    world.Step(kFrame);
}

}  // namespace

// Player, soldiers fighting, HUD: one frame, headless. Argument: copies of the level's
// props (the extra ones out of view).
static void BM_MissionFrame(benchmark::State& state) {
    app::Host host(Seeded());
    MeasureFight(state, host);
}
BENCHMARK(BM_MissionFrame)
    ->ArgName("props")
    ->Arg(1)
    ->Arg(2)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

// The same frame drawn: the renderer on an off-screen window (no display needed), with the
// GL driver's own time in it.
static void BM_MissionFrameDrawn(benchmark::State& state) {
    engine::WindowOptions options;
    options.width = 1280;
    options.height = 720;
    options.vsync = false;
    options.videoDriver = "offscreen";
    std::unique_ptr<engine::Window> window = engine::Window::Open(options);
    if (!window) {
        state.SkipWithError("no GL context");
        return;
    }
    app::Host host(Seeded(), std::move(window));
    MeasureFight(state, host);
}
BENCHMARK(BM_MissionFrameDrawn)
    ->ArgName("props")
    ->Arg(1)
    ->Arg(2)
    ->Iterations(kMeasuredFrames / 5)
    ->Unit(benchmark::kMicrosecond);

// Mission 20 in progress: every hostage out of its cell and following the player, the
// soldiers closing in and firing on them. Nobody can die, so every frame is alike.
static void BM_HostageMission(benchmark::State& state) {
    engine::Log::Configure(true);
    app::Host host(app::HostOptions{});
    engine::World& world = host.GetWorld();
    host.Boot();
    app::SteadyFight::ChooseMission(20);
    world.LoadSceneNow(1);
    world.Step(kFrame);
    world.FindObjectOfType<framework::PlayerVitals>()->blocking = true;
    int hostages = 0;
    for (game::AI* ai : world.FindObjectsOfType<game::AI>()) {
        ai->NpcVitalsComponent->hitPoints = 1.0e9f;
        ai->captive = false;
        ai->followPlayer = true;
        ++hostages;
    }
    for (int i = 0; i < 600; ++i) world.Step(kFrame);
    for (auto _ : state) SteadyFrame(world);
    if (game::Constants::isGameOver || game::Constants::isLevelClear ||
        world.FindWithTag("ClearMenu") || world.FindWithTag("FailedMenu"))
        state.SkipWithError("the mission ended");
    // What the frame held at the end: the followers near the player, the soldiers engaged.
    const engine::SceneObject* player = world.FindWithTag("Player");
    int following = 0, fighting = 0;
    for (game::AI* ai : world.FindObjectsOfType<game::AI>())
        following += player && glm::distance(ai->Position(), player->transform.Position()) < 8.0f;
    for (auto* soldier : world.FindObjectsOfType<framework::TacticalAgent>())
        fighting += soldier->HasContact();
    state.counters["hostages"] = hostages;
    state.counters["following"] = following;
    state.counters["fighting"] = fighting;
    state.counters["objects"] = static_cast<double>(world.ObjectCount());
}
BENCHMARK(BM_HostageMission)->Unit(benchmark::kMicrosecond);

// From the scene load to the end of the mission's first frame (the navigation mesh comes
// from its cache after the first build, as on a player's second visit).
static void BM_MissionBuild(benchmark::State& state) {
    engine::Log::Configure(true);
    app::Host host(app::HostOptions{});
    engine::World& world = host.GetWorld();
    host.Boot();
    for (auto _ : state) {
        app::SteadyFight::ChooseMission(5);
        world.LoadSceneNow(1);
        world.Step(kFrame);
    }
}
BENCHMARK(BM_MissionBuild)->Unit(benchmark::kMillisecond);
