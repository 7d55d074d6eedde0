// A mission as the phone runs it, headless: the cost of one frame of mission 5 in
// progress, of one frame of mission 20 with its hostages out and the garrison on them, and
// of building mission 5 from the scene load to its first frame.
#include <benchmark/benchmark.h>

#include <glm/geometric.hpp>
#include <iostream>

#include "app/AutoplayBot.h"
#include "app/Host.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/npc/NpcVitals.h"
#include "framework/npc/TacticalAgent.h"
#include "framework/player/PlayerVitals.h"
#include "game/core/Campaign.h"
#include "game/core/Constants.h"
#include "game/npc/AI.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void Quiet() {
    engine::Log::Configure(true);
}

void ChooseMission(int mission) {
    game::Constants::ResetForNewRun();
    game::Constants::sceneToLoad = 1;
    game::Constants::selectedMode = 1;
    game::Constants::chapterToLoad = game::Campaign::ChapterOf(mission);
    game::Constants::selectedLevel = mission;
}

// One measured frame, apart so a profiler can count its instructions
// (valgrind --tool=callgrind: the inclusive cost of SteadyFrame over its calls).
[[gnu::noinline]] void SteadyFrame(engine::World& world) {
    world.Step(kFrame);
}

}  // namespace

// Player, soldiers fighting, HUD: one frame, a few seconds into the fight.
static void BM_MissionFrame(benchmark::State& state) {
    Quiet();
    app::Host host(app::HostOptions{});
    engine::World& world = host.GetWorld();
    host.Boot();
    ChooseMission(5);
    world.LoadSceneNow(1);
    app::AutoplayBot::StartPilot(world, std::cout);
    for (int i = 0; i < 300; ++i) world.Step(kFrame);
    for (auto _ : state) SteadyFrame(world);
    state.counters["objects"] = static_cast<double>(world.ObjectCount());
}
BENCHMARK(BM_MissionFrame)->Unit(benchmark::kMicrosecond);

// Mission 20 in progress: every hostage out of its cell and following the player, the
// soldiers closing in and firing on them. Nobody can die, so every frame is alike.
static void BM_HostageMission(benchmark::State& state) {
    Quiet();
    app::Host host(app::HostOptions{});
    engine::World& world = host.GetWorld();
    host.Boot();
    ChooseMission(20);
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
    Quiet();
    app::Host host(app::HostOptions{});
    engine::World& world = host.GetWorld();
    host.Boot();
    for (auto _ : state) {
        ChooseMission(5);
        world.LoadSceneNow(1);
        world.Step(kFrame);
    }
}
BENCHMARK(BM_MissionBuild)->Unit(benchmark::kMillisecond);
