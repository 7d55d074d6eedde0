// What audio costs a frame: placing and mixing playing voices on the loopback output (the
// headless runs' path; a device mixes on its own thread), and making the clip set at start-up.
#include <benchmark/benchmark.h>

#include "content/audio/SoundRecipes.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

using namespace engine;

static void BM_AudioFrameWithPlayingVoices(benchmark::State& state) {
    World world;
    AudioSystem::Options options;
    options.output = AudioOutput::Loopback;
    auto& audio = world.AddSystem<AudioSystem>(options);
    AudioClipPtr clip = content::SoundRecipes(1).Make("gunshot_rifle");
    {
        World::Batch batch(world);
        for (int i = 0; i < state.range(0); ++i) {
            auto& o = world.CreateObject("speaker");
            o.transform.SetPosition(
                {static_cast<float>(i % 8) - 4.0f, 0.0f, static_cast<float>(i / 8)});
            auto& s = o.AddComponent<AudioSource>();
            s.clip = clip;
            s.loop = true;
            s.spatialBlend = 1.0f;
        }
    }
    for (auto _ : state) world.Step(1.0f / 60.0f);
    state.counters["voices"] = audio.ActiveVoices();
}
BENCHMARK(BM_AudioFrameWithPlayingVoices)->Arg(1)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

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
