// Navigation: baking a 100 m x 100 m level with 200 obstacles (and loading it back from
// the cache), and one frame of 100 agents walking across it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"

namespace {

// Three benchmarks run on one seeded level, so they all measure the same geometry. The first two
// gather that geometry into a NavGeometry and pass it to NavWorld::Bake directly, one with the
// cache off and one reading back what an untimed bake stored. The crowd benchmark instead puts a
// NavMeshSurface on the level, places its agents by sampling the mesh, and then times whole world
// steps. Setup stays outside the timed loops, and counters are written after them.
constexpr int kObstacles = 200;

// Builds the level under one root: a floor and 200 boxes that agents walk around.
engine::SceneObject& BuildLevel(engine::World& world) {
    // A fixed seed repeats the layout on every call. The draws below sit in function arguments,
    // whose evaluation order C++ leaves open, so another compiler may produce a different layout.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> across(-48.0f, 48.0f), size(1.0f, 4.0f),
        height(1.0f, 3.0f), angle(0.0f, 360.0f);
    engine::SceneObject& level = world.CreateObject("Level");
    auto box = [&](glm::vec3 centre, glm::vec3 extent, float yaw) {
        engine::SceneObject& o = world.CreateObject("Block", &level);
        o.transform.SetPosition(centre);
        o.transform.SetEulerAngles(glm::vec3(0.0f, yaw, 0.0f));
        o.AddComponent<engine::BoxCollider>().size = extent;
    };
    // The floor is 1 thick and centred at -0.5, which puts its top at y = 0, the height the
    // obstacles stand on.
    box(glm::vec3(0, -0.5f, 0), glm::vec3(100, 1, 100), 0.0f);
    for (int i = 0; i < kObstacles; ++i) {
        // Drawn first because both the centre and the extent need it: h = 2 gives a centre at y =
        // 1 and a box from 0 to 2.
        float h = height(rng);
        box(glm::vec3(across(rng), h / 2, across(rng)), glm::vec3(size(rng), h, size(rng)),
            angle(rng));
    }
    return level;
}

// The process id keeps simultaneous runs out of each other's cache, while repeated calls within
// one run give the same path.
std::filesystem::path TempCache() {
    return std::filesystem::temp_directory_path() /
           ("dunmorrow-navbench-" + std::to_string(::getpid()));
}

void BM_NavBake(benchmark::State& state) {
    engine::World world;
    engine::NavBuildSettings settings;
    // With the cache on, later iterations could load a stored mesh instead of building one.
    settings.useCache = false;
    auto& nav = world.AddSystem<engine::NavWorld>(settings);
    const engine::NavGeometry geometry =
        engine::NavGeometry::FromObject(BuildLevel(world), engine::Layers::kAll);
    for (auto _ : state) {
        if (!nav.Bake(geometry)) state.SkipWithError("bake failed");
    }
    state.counters["triangles"] = nav.LastBake().triangles;
    state.counters["polygons"] = nav.LastBake().polygons;
}
BENCHMARK(BM_NavBake)->Unit(benchmark::kMillisecond);

void BM_NavBakeCachedLoad(benchmark::State& state) {
    const std::filesystem::path dir = TempCache();
    {
        engine::World world;
        engine::NavBuildSettings settings;
        settings.cacheDirectory = dir.string();
        auto& nav = world.AddSystem<engine::NavWorld>(settings);
        const engine::NavGeometry geometry =
            engine::NavGeometry::FromObject(BuildLevel(world), engine::Layers::kAll);
        // Runs before the timed loop, so the build itself is not counted and every iteration can
        // find a stored result.
        nav.Bake(geometry);  // fills the cache
        for (auto _ : state) {
            // What a level load pays: gathering the geometry, hashing it, reading the file.
            const engine::NavGeometry again =
                engine::NavGeometry::FromObject(*world.Find("Level"), engine::Layers::kAll);
            // A bake that succeeds without the cache also counts as an error, since its time would
            // be that of a build, not of a load.
            if (!nav.Bake(again) || !nav.LastBake().fromCache) state.SkipWithError("not cached");
        }
        state.counters["polygons"] = nav.LastBake().polygons;
    }
    // The inner scope has ended, so the world is gone before its cache directory is removed. The
    // error code overload keeps a failed removal from throwing.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_NavBakeCachedLoad)->Unit(benchmark::kMillisecond);

void BM_CrowdUpdate100(benchmark::State& state) {
    engine::World world;
    engine::NavBuildSettings settings;
    settings.useCache = false;
    auto& nav = world.AddSystem<engine::NavWorld>(settings);
    std::vector<engine::NavAgent*> agents;
    {
        engine::World::Batch batch(world);
        BuildLevel(world).AddComponent<engine::NavMeshSurface>();
    }
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> across(-45.0f, 45.0f);
    // Draws points until SamplePosition accepts one, so it needs a mesh to be there already: the
    // level's batch has to close before the first call. The range of 45 keeps points 5 m inside
    // the floor's edge.
    auto somewhere = [&] {
        for (;;) {
            if (auto p = nav.SamplePosition(glm::vec3(across(rng), 0, across(rng)), 1.0f))
                return *p;
        }
    };
    for (int i = 0; i < 100; ++i) {
        engine::SceneObject& o = world.CreateObject("Agent");
        o.transform.SetPosition(somewhere());
        auto& agent = o.AddComponent<engine::NavAgent>();
        agent.SetDestination(somewhere());
        agents.push_back(&agent);
    }
    const float frame = 1.0f / 60.0f;
    world.Step(frame);
    std::int64_t frames = 0;
    for (auto _ : state) {
        world.Step(frame);
        // Once per simulated second (60 frames of 1/60 s), agents without a path get a new
        // destination, so the crowd keeps walking. An agent that loses its path at frame 61 stands
        // until frame 120. The timer is paused because choosing points is not part of a frame.
        if (++frames % 60 == 0) {
            state.PauseTiming();
            for (engine::NavAgent* agent : agents) {
                if (!agent->HasPath()) agent->SetDestination(somewhere());
            }
            state.ResumeTiming();
        }
    }
    // Shows how much of the crowd still had a path at the end; a low number means the timed frames
    // held less walking.
    int walking = 0;
    for (engine::NavAgent* agent : agents) walking += agent->HasPath();
    state.counters["walking"] = walking;
}
BENCHMARK(BM_CrowdUpdate100)->Unit(benchmark::kMicrosecond);

}  // namespace
