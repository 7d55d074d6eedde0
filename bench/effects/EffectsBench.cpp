// Costs of the explosives, headless as the bot and the tests run them (no drawing):
//   BM_Explosion/whole     one mission target's explosion from the blast to the last
//                          particle and the last piece of it removed; per explosion.
//   BM_Explosion/eightAlive  one 60 Hz frame with eight target explosions alive (fire,
//                          smoke, sparks, debris, fragments and wrecks flying, lights
//                          fading), from half a second to three seconds after the blasts;
//                          counts the frame's heap allocations (operator new) once warm,
//                          over all frames and over those in which no object came or went
//                          (removing an object allocates inside the World).
#include <benchmark/benchmark.h>

#include <iostream>
#include <vector>

#include "app/Host.h"
#include "content/catalog/Catalog.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/effects/ExplodeableObject.h"
#include "tools/allocations/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Range {
    app::Host host{app::HostOptions{"", true, 11}};
    engine::World& world = host.GetWorld();
    engine::ParticleSystem& particles = *world.System<engine::ParticleSystem>();

    Range() {
        engine::Log::Configure(true);
        content::Catalog::RegisterAll(world);
        engine::World::Batch batch(world);
        engine::SceneObject& floor = world.CreateObject("Floor");
        floor.transform.SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<engine::BoxCollider>().size = {400.0f, 1.0f, 400.0f};
    }

    // Trucks in a row far enough apart that no blast reaches the next; they start.
    std::vector<game::ExplodeableObject*> Targets(int count) {
        std::vector<game::ExplodeableObject*> made;
        for (int i = 0; i < count; ++i) {
            engine::SceneObject* o =
                world.Instantiate("Targets/Truck", {static_cast<float>(i) * 30.0f, 1.0f, 0.0f},
                                  glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            made.push_back(o->GetComponent<game::ExplodeableObject>());
        }
        for (int i = 0; i < 3; ++i) world.Step(kFrame);
        return made;
    }

    // The last particle is gone, and with it every effect object.
    bool PlayedOut() const {
        if (particles.ParticleCount() > 0) return false;
        const engine::SceneObject* effects = world.Find("_EffectsContainer");
        return (!effects || effects->Children().empty()) && !world.Find("Explosion") &&
               !world.Find("Smoke");
    }

    // Wrecks and fragments too (outside the timing).
    void Clear() {
        while (!PlayedOut()) world.Step(kFrame);
        world.ForEachObject([&](engine::SceneObject& o) {
            if (!o.Parent() && o.Name() != "Floor" && !o.Name().starts_with("_")) world.Destroy(&o);
        });
        if (engine::SceneObject* shrapnel = world.Find("_ShrapnelContainer")) {
            for (engine::SceneObject* piece : shrapnel->Children()) world.Destroy(piece);
        }
        world.Step(kFrame);
    }
};

// One measured frame, apart, so a profiler can count just these (callgrind
// --toggle-collect=MeasuredFrame).
[[gnu::noinline]] void MeasuredFrame(engine::World& world) {
    world.Step(kFrame);
}

}  // namespace

static void BM_Explosion(benchmark::State& state) {
    Range range;
    const bool whole = state.range(0) == 0;
    std::int64_t frames = 0, allocations = 0, measured = 0;
    std::int64_t steadyAllocations = 0, steadyFrames = 0;  // frames no object came or went in
    std::size_t peakParticles = 0, objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<game::ExplodeableObject*> targets = range.Targets(whole ? 1 : 8);
        for (game::ExplodeableObject* t : targets) t->ApplyDamage(1e6f);
        if (!whole) {
            // The blasts (and what they spawn) happen in the first frames: warm up past them.
            for (int i = 0; i < 30; ++i) range.world.Step(kFrame);
        }
        state.ResumeTiming();
        if (whole) {
            // The blast comes a moment after the last hit point.
            while (range.particles.ParticleCount() == 0) {
                range.world.Step(kFrame);
                ++frames;
            }
            while (!range.PlayedOut()) {
                range.world.Step(kFrame);
                ++frames;
            }
            state.PauseTiming();
            range.Clear();
            state.ResumeTiming();
        } else {
            for (int i = 0; i < 150; ++i) {
                const std::size_t before = range.world.ObjectCount();
                dm_tools::AllocationCounter::Start();
                MeasuredFrame(range.world);
                dm_tools::AllocationCounter::Stop();
                allocations += dm_tools::AllocationCounter::Count();
                ++measured;
                if (range.world.ObjectCount() == before) {
                    steadyAllocations += dm_tools::AllocationCounter::Count();
                    ++steadyFrames;
                }
                peakParticles = std::max(peakParticles, range.particles.ParticleCount());
                objects = std::max(objects, range.world.ObjectCount());
            }
            state.PauseTiming();
            range.Clear();
            state.ResumeTiming();
        }
    }
    if (whole) {
        state.counters["frames"] =
            static_cast<double>(frames) / static_cast<double>(state.iterations());
    } else {
        state.counters["s/frame"] =
            benchmark::Counter(static_cast<double>(measured),
                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["allocs/frame"] =
            static_cast<double>(allocations) / static_cast<double>(measured);
        state.counters["steady allocs/frame"] =
            steadyFrames
                ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames)
                : 0.0;
        state.counters["particles"] = static_cast<double>(peakParticles);
        state.counters["objects"] = static_cast<double>(objects);
    }
}
BENCHMARK(BM_Explosion)->Arg(0)->ArgName("whole")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Explosion)->Arg(1)->ArgName("eightAlive")->Unit(benchmark::kMillisecond);
