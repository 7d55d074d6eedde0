// Costs of the NPC framework: one whole frame of a 50-soldier firefight (physics,
// navigation, perception, decisions, bullets) and the roster's closest-target query.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "content/npc/SoldierTemplates.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/npc/EnemyBullet.h"
#include "framework/npc/NpcGun.h"
#include "framework/npc/NpcHooks.h"
#include "framework/npc/NpcRoster.h"
#include "framework/npc/TacticalAgent.h"
#include "framework/player/PlayerMotor.h"
#include "framework/player/PlayerVitals.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Agent : public framework::NpcAgent {
public:
    void SpawnNPC() override {}
    void GoToPosition(glm::vec3, bool) override {}
};

std::filesystem::path CacheDir() {
    return std::filesystem::temp_directory_path() /
           ("dunmorrow-npc-bench-" + std::to_string(::getpid()));
}

void Block(engine::World& w, engine::SceneObject& parent, glm::vec3 centre, glm::vec3 size) {
    engine::SceneObject& o = w.CreateObject("Block", &parent);
    o.transform.SetPosition(centre);
    o.AddComponent<engine::BoxCollider>().size = size;
}

framework::NpcRoster& Roster(engine::World& world) {
    framework::NpcRoster* roster = nullptr;
    engine::World::Batch batch(world);
    roster =
        &world.CreateObject(framework::NpcRoster::kObjectName).AddComponent<framework::NpcRoster>();
    return *roster;
}

}  // namespace

// 25 soldiers of each side across a 100 x 100 m yard of walls and crates, with the player
// in the middle; nobody can die, so the fight is the same in every measured frame. One
// iteration is one 60 Hz frame of the whole world.
static void BM_SoldiersFrame50(benchmark::State& state) {
    engine::World world;
    world.random.Seed(3);
    world.AddSystem<engine::PhysicsWorld>();
    engine::NavBuildSettings settings;
    settings.cacheDirectory = CacheDir().string();
    world.AddSystem<engine::NavWorld>(settings);
    framework::NpcHooks::Of(world);
    content::SoldierTemplates::Register(world);
    framework::NpcRoster& roster = Roster(world);
    {
        engine::World::Batch batch(world);
        engine::SceneObject& level = world.CreateObject("Level");
        Block(world, level, {0, -0.5f, 0}, {100, 1, 100});
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> at(-42.0f, 42.0f);
        for (int i = 0; i < 40; ++i) {
            const bool low = i % 2 == 0;
            Block(world, level, {at(rng), low ? 0.6f : 1.3f, at(rng)},
                  low ? glm::vec3(3.0f, 1.2f, 0.4f) : glm::vec3(0.5f, 2.6f, 4.0f));
        }
        level.AddComponent<engine::NavMeshSurface>();
        engine::SceneObject& player = world.CreateObject("Player");
        player.SetTag("Player");
        player.SetLayer(11);
        auto& body = player.AddComponent<engine::CharacterController>();
        body.height = 1.8f;
        body.center = {0, 0.9f, 0};
        player.AddComponent<framework::PlayerMotor>();
        player.AddComponent<framework::PlayerVitals>().blocking = true;
    }
    std::vector<framework::TacticalAgent*> soldiers;
    for (int i = 0; i < 50; ++i) {
        const bool friendly = i % 2 == 1;
        const float row = static_cast<float>(i / 2 % 5) * 8.0f - 16.0f;
        const float col = static_cast<float>(i / 10) * 6.0f;
        const glm::vec3 feet(row, 0.0f, friendly ? -12.0f - col : 12.0f + col);
        engine::SceneObject* o = world.Instantiate(
            friendly ? content::SoldierTemplates::kFriendly : content::SoldierTemplates::kSoldier,
            feet, engine::Transform::FromEuler({0.0f, friendly ? 0.0f : 180.0f, 0.0f}));
        auto* soldier = o->GetComponent<framework::TacticalAgent>();
        soldier->health = 1e9f;
        soldier->followPlayer = false;
        soldiers.push_back(soldier);
    }
    for (int i = 0; i < 300; ++i) world.Step(kFrame);  // into the thick of it

    for (auto _ : state) world.Step(kFrame);

    int fighting = 0;
    for (auto* s : soldiers) fighting += s->Current() == framework::TacticalAgent::Mode::Combat;
    state.counters["fighting"] = fighting;
    state.counters["bullets"] =
        static_cast<double>(world.FindObjectsOfType<framework::EnemyBullet>().size());
    state.counters["agents"] = static_cast<double>(roster.Count());
    world.Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(CacheDir(), ec);
}
BENCHMARK(BM_SoldiersFrame50)->Unit(benchmark::kMillisecond);

// The closest-target query for 200 agents of three factions over a 200 x 200 m square;
// one iteration is a frame (the roster refills its grid) in which every agent asks once. The
// argument is the range in metres (30: a watch's sight, 180: six times it after a hit).
static void BM_RosterQuery(benchmark::State& state) {
    engine::World world;
    framework::NpcRoster& roster = Roster(world);
    std::vector<Agent*> agents;
    {
        engine::World::Batch batch(world);
        std::mt19937 rng(9);
        std::uniform_real_distribution<float> at(-100.0f, 100.0f);
        for (int i = 0; i < 200; ++i) {
            engine::SceneObject& o = world.CreateObject("Agent");
            o.transform.SetPosition({at(rng), 0.0f, at(rng)});
            auto& a = o.AddComponent<Agent>();
            a.factionNum = 1 + i % 3;
            agents.push_back(&a);
        }
    }
    for (Agent* a : agents) roster.RegisterNPC(*a);
    world.Step(kFrame);
    const float range = static_cast<float>(state.range(0));
    for (auto _ : state) {
        world.Step(kFrame);
        for (Agent* a : agents) {
            benchmark::DoNotOptimize(
                roster.FindClosestTarget(*a, a->Position(), range, a->factionNum));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(agents.size()));
}
BENCHMARK(BM_RosterQuery)->Arg(30)->Arg(180);
