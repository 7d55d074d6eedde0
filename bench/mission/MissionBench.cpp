// A mission as the phone runs it, headless: the cost of one frame of mission 5 in
// progress, and of building it from the scene load to its first frame.
#include <benchmark/benchmark.h>

#include <iostream>

#include "app/AutoplayBot.h"
#include "app/Host.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/Campaign.h"
#include "game/core/Constants.h"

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
    for (auto _ : state) world.Step(kFrame);
    state.counters["objects"] = static_cast<double>(world.ObjectCount());
}
BENCHMARK(BM_MissionFrame)->Unit(benchmark::kMicrosecond);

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
