// What audio costs a frame: placing and mixing playing voices on the loopback output (the
// headless runs' path; a device mixes on its own thread), what a frame of one-shots
// allocates (nothing, once every clip has been played once), and making the clip set.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "content/audio/SoundRecipes.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

using namespace engine;

// Every allocation of this program, counted, so a benchmark can say what its frames allocate.
// (GCC takes the replaced pair, inlined, for a mismatch of new and free.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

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
    const long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    const double perFrame = static_cast<double>(allocations.load() - before) / frames;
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
