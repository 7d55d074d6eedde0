// Start-up as the player waits for it, headless: from making the runtime to the end of the
// main menu's first frame, with the sound clips in the cache (every start after the first)
// and with an empty one (the first start, or after the recipes changed). The phases are
// counters: making the systems, the scene build, the first frame (which plays the music).
// For instructions, run one start under callgrind (see the README's benchmarks note).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Host.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/Constants.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

std::string Folder(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

// One start; the times of its phases are added to `phases`.
void Start(benchmark::State& state, const std::string& cache, double phases[3]) {
    game::Constants::ResetForNewRun();
    const Clock::time_point begin = Clock::now();
    app::Host host(app::HostOptions{"", false, 0, cache});
    const Clock::time_point made = Clock::now();
    host.Boot();
    const Clock::time_point built = Clock::now();
    host.GetWorld().Step(1.0f / 60.0f);
    const Clock::time_point first = Clock::now();
    phases[0] += Ms(begin, made);
    phases[1] += Ms(made, built);
    phases[2] += Ms(built, first);
    // Let the worker finish, so its clips are cached and it does not run into the next start.
    state.PauseTiming();
    if (auto* audio = host.GetWorld().System<engine::AudioSystem>()) audio->Clips().WaitForWorker();
    state.ResumeTiming();
}

void Report(benchmark::State& state, const double phases[3]) {
    const auto n = static_cast<double>(state.iterations());
    state.counters["systems_ms"] = phases[0] / n;
    state.counters["scene_build_ms"] = phases[1] / n;
    state.counters["first_frame_ms"] = phases[2] / n;
}

}  // namespace

static void BM_MainMenuStartWarmCache(benchmark::State& state) {
    engine::Log::Configure(true);
    const std::string cache = Folder("dunmorrow-bench-clips-warm");
    double phases[3] = {};
    {
        app::Host host(app::HostOptions{"", false, 0, cache});  // fills the cache
        host.Boot();
        host.GetWorld().Step(1.0f / 60.0f);
        host.GetWorld().System<engine::AudioSystem>()->Clips().WaitForWorker();
    }
    for (auto _ : state) Start(state, cache, phases);
    Report(state, phases);
}
BENCHMARK(BM_MainMenuStartWarmCache)->Unit(benchmark::kMillisecond)->Iterations(10);

static void BM_MainMenuStartEmptyCache(benchmark::State& state) {
    engine::Log::Configure(true);
    const std::string cache = Folder("dunmorrow-bench-clips-empty");
    double phases[3] = {};
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(cache);
        state.ResumeTiming();
        Start(state, cache, phases);
    }
    std::filesystem::remove_all(cache);
    Report(state, phases);
}
BENCHMARK(BM_MainMenuStartEmptyCache)->Unit(benchmark::kMillisecond)->Iterations(5);
