// What audio costs a frame: placing and mixing playing voices on the loopback output (the
// headless runs' path; a device mixes on its own thread), what a frame of one-shots
// allocates (nothing, once every clip has been played once), and making the clip set.
#include <benchmark/benchmark.h>

#include "content/audio/SoundRecipes.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "tools/allocations/AllocationCounter.h"

using namespace engine;

// A fight's sounds: every frame a gunshot one-shot on a source and an impact at a point.
static void BM_AudioFrameWithOneShots(benchmark::State& state) {
    World world;
    AudioSystem::Options options;
    options.output = AudioOutput::Loopback;
    world.AddSystem<AudioSystem>(options);
    const content::SoundRecipes recipes(1);
    AudioClipPtr shot = recipes.Make("gunshot_rifle");
    AudioClipPtr impact = recipes.Make("bullet_impact");
    AudioSource* gun = nullptr;
    {
        World::Batch batch(world);
        gun = &world.CreateObject("gun").AddComponent<AudioSource>();
        gun->playOnAwake = false;
    }
    float x = 0.0f;
    const auto frame = [&] {
        gun->PlayOneShot(shot);
        AudioSource::PlayClipAtPoint(world, impact, {x = x > 20.0f ? 0.0f : x + 0.1f, 0, 10});
        world.Step(1.0f / 60.0f);
    };
    for (int i = 0; i < 120; ++i) frame();  // every clip uploaded, every buffer at its size
    long frames = 0;
    dm_tools::AllocationCounter::Start();
    for (auto _ : state) {
        frame();
        ++frames;
    }
    dm_tools::AllocationCounter::Stop();
    const double perFrame = static_cast<double>(dm_tools::AllocationCounter::Count()) / frames;
    state.counters["allocations_per_frame"] = perFrame;
    if (perFrame > 0.0) state.SkipWithError("a frame of one-shots allocated");
}
BENCHMARK(BM_AudioFrameWithOneShots)->Unit(benchmark::kMicrosecond);

static void BM_SynthesiseStandardClips(benchmark::State& state) {
    for (auto _ : state) {
        const content::SoundRecipes recipes(1);
        std::size_t samples = 0;
        for (const std::string& name : content::SoundRecipes::StandardNames())
            samples += recipes.Make(name)->Samples().size();
        benchmark::DoNotOptimize(samples);
    }
}
BENCHMARK(BM_SynthesiseStandardClips)->Unit(benchmark::kMillisecond)->Iterations(3);
