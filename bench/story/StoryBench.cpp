// The story scene as the phone runs it, headless: the cost of one frame of the night
// compound with the story pilot sneaking through it, and of building the scene from its load
// to its first frame.
#include <benchmark/benchmark.h>

#include "app/Host.h"
#include "app/StoryPilot.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/core/Constants.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void LoadStory(engine::World& world) {
    game::Constants::ResetForNewRun();
    game::Constants::sceneToLoad = 3;
    game::Constants::selectedMode = 3;
    world.LoadSceneNow(3);
}

}  // namespace

// The player on the lightweight weapon set, five guards on their beats, the HUD, nine
// lights: one frame, twenty seconds in (over the wall, in the west yard, near a guard).
static void BM_StoryFrame(benchmark::State& state) {
    engine::Log::Configure(true);
    app::Host host(app::HostOptions{"", true, 3});
    engine::World& world = host.GetWorld();
    host.Boot();
    LoadStory(world);
    engine::SceneObject& seat = world.CreateObject("Story Pilot");
    world.DontDestroyOnLoad(&seat);
    seat.AddComponent<app::StoryPilot>();
    for (int i = 0; i < 20 * 60; ++i) world.Step(kFrame);
    for (auto _ : state) world.Step(kFrame);
    state.counters["objects"] = static_cast<double>(world.ObjectCount());
}
// Ten seconds of play from there, so every frame measured is one of the sneak.
BENCHMARK(BM_StoryFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

// From the scene load to the end of its first frame (the navigation mesh from its cache
// after the first build).
static void BM_StoryBuild(benchmark::State& state) {
    engine::Log::Configure(true);
    app::Host host(app::HostOptions{});
    engine::World& world = host.GetWorld();
    host.Boot();
    for (auto _ : state) {
        LoadStory(world);
        world.Step(kFrame);
    }
}
BENCHMARK(BM_StoryBuild)->Unit(benchmark::kMillisecond);
