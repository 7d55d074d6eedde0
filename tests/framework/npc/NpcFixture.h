#pragma once
// A headless world for the NPC suites: physics, navigation (its bake cache in a folder of
// the test's own), audio on the loopback output, the NPC hooks, an "NPC Manager",
// a walled test level, a minimal player (body capsule, motor, vitals) and a gun for it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/audio/SoundRecipes.h"
#include "content/npc/SoldierTemplates.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/npc/NpcAgent.h"
#include "framework/npc/NpcHooks.h"
#include "framework/npc/NpcRoster.h"
#include "framework/npc/TacticalAgent.h"
#include "framework/player/PlayerMotor.h"
#include "framework/player/PlayerVitals.h"
#include "framework/weapons/PlayerWeaponSet.h"
#include "framework/weapons/WeaponHandler.h"
#include "tests/support/SceneFixture.h"

namespace npc_test {

// An agent with no behaviour of its own, for the roles that only read or record.
class TestAgent : public framework::NpcAgent {
public:
    int spawnCalls = 0;
    int goToCalls = 0;
    glm::vec3 goTo{0.0f};
    bool goToRun = false;

    void Start() override { JoinRoster(); }
    void SpawnNPC() override { ++spawnCalls; }
    void GoToPosition(glm::vec3 position, bool run) override {
        ++goToCalls;
        goTo = position;
        goToRun = run;
    }
};

class NpcFixture : public testing_support::SceneFixture {
protected:
    static constexpr int kPlayerLayer = 11;

    NpcFixture() {
        t->random.Seed(7);
        physics = &t->AddSystem<engine::PhysicsWorld>();
        nav = &AddNavWorld();
        engine::AudioSystem::Options audio;
        audio.output = engine::AudioOutput::Loopback;
        auto& sound = t->AddSystem<engine::AudioSystem>(audio);
        sound.Clips().SetRecipes(std::make_shared<content::SoundRecipes>(1));
        hooks = &framework::NpcHooks::Of(t.GetWorld());
        content::SoldierTemplates::Register(t.GetWorld());
        t.Build([&](engine::World& w) {
            roster = &w.CreateObject(framework::NpcRoster::kObjectName)
                          .AddComponent<framework::NpcRoster>();
        });
    }

    struct Wall {
        glm::vec3 centre;
        glm::vec3 size;
    };

    // A square floor `size` metres across (top at y = 0) and the given walls, under a root
    // with a navigation surface, so the mesh is baked around the walls.
    engine::SceneObject& Level(const std::vector<Wall>& walls = {}, float size = 60.0f) {
        engine::SceneObject* level = nullptr;
        t.Build([&](engine::World& w) {
            level = &w.CreateObject("Level");
            Block(w, "Floor", {0.0f, -0.5f, 0.0f}, {size, 1.0f, size}, level);
            int i = 0;
            for (const Wall& wall : walls)
                Block(w, "Wall " + std::to_string(++i), wall.centre, wall.size, level);
            level->AddComponent<engine::NavMeshSurface>();
        });
        return *level;
    }

    // The player: tagged "Player" on its layer, feet at `feet`, facing `yaw` degrees.
    engine::SceneObject& Player(glm::vec3 feet, float yaw = 0.0f) {
        t.Build([&](engine::World& w) {
            player = &Place(w, "Player", feet, nullptr, kPlayerLayer);
            player->SetTag("Player");
            player->transform.SetEulerAngles({0.0f, yaw, 0.0f});
            auto& body = player->AddComponent<engine::CharacterController>();
            body.radius = 0.4f;
            body.height = 1.8f;
            body.center = {0.0f, 0.9f, 0.0f};
            motor = &player->AddComponent<framework::PlayerMotor>();
            vitals = &player->AddComponent<framework::PlayerVitals>();
            vitals->detachRoot = false;
        });
        return *player;
    }

    // A rifle in the player's hands: a weapon set on "FPS Weapons" with the hands and one
    // gun, fired from the `aim` object (placed and turned by the test).
    framework::WeaponHandler& PlayerGun(bool silenced = false) {
        t.Build([&](engine::World& w) {
            engine::SceneObject& holder = w.CreateObject("FPS Weapons");
            aim = &w.CreateObject("Aim");
            engine::SceneObject& hands = w.CreateObject("Hands", &holder);
            hands.AddComponent<framework::WeaponHandler>().kind =
                framework::WeaponHandler::Kind::Unarmed;
            engine::SceneObject& rifle = w.CreateObject("Rifle", &holder);
            gun = &rifle.AddComponent<framework::WeaponHandler>();
            gun->haveWeapon = true;
            gun->silenced = silenced;
            gun->spread = 0.0f;
            gun->damage = 20.0f;
            gun->fireRate = 20.0f;
            gun->bulletsPerClip = gun->bulletsLeft = 100;
            gun->aimPoint = aim;
            auto& set = holder.AddComponent<framework::PlayerWeaponSet>();
            set.weaponOrder = {&hands, &rifle};
            set.firstWeapon = 1;
            set.switchTime = 0.0f;
            if (vitals) vitals->weaponObj = &holder;
        });
        return *gun;
    }

    // Turns the player's aim from `from` toward `at` and fires one round now; the gun must
    // be ready (a second after it was made).
    bool Shoot(glm::vec3 from, glm::vec3 at) {
        aim->transform.SetPosition(from);
        aim->transform.SetRotation(engine::Transform::LookRotation(at - from));
        physics->SyncTransforms();
        gun->lastShotTime = -100.0;  // the fire rate never holds a test's shot back
        return gun->Fire();
    }

    framework::TacticalAgent& Soldier(glm::vec3 feet, float yaw = 0.0f,
                                      const char* path = content::SoldierTemplates::kSoldier) {
        engine::SceneObject* o =
            t->Instantiate(path, feet, engine::Transform::FromEuler({0.0f, yaw, 0.0f}));
        EXPECT_NE(o, nullptr);
        return *o->GetComponent<framework::TacticalAgent>();
    }

    TestAgent& Agent(glm::vec3 position, int faction, const std::string& name = "Agent") {
        TestAgent* agent = nullptr;
        t.Build([&](engine::World& w) {
            agent = &Place(w, name, position).AddComponent<TestAgent>();
            agent->factionNum = faction;
        });
        return *agent;
    }

    // The player's aim point, as the soldiers aim at it.
    glm::vec3 PlayerChest() const {
        return player->transform.Position() + glm::vec3(0.0f, 1.35f, 0.0f);
    }

    engine::PhysicsWorld* physics = nullptr;
    engine::NavWorld* nav = nullptr;
    framework::NpcHooks* hooks = nullptr;
    framework::NpcRoster* roster = nullptr;
    engine::SceneObject* player = nullptr;
    framework::PlayerMotor* motor = nullptr;
    framework::PlayerVitals* vitals = nullptr;
    framework::WeaponHandler* gun = nullptr;
    engine::SceneObject* aim = nullptr;
};

}  // namespace npc_test
