#pragma once
// PlayerRange: a headless world with every runtime system, a floor, and the real player
// rig, for the framework's behaviour tests. Build the scene's extra objects with Box()
// (static unless given a mass) before Spawn(), or after it: colliders join physics when
// they enable either way.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/Host.h"
#include "content/player/PlayerRig.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "framework/player/LookController.h"
#include "framework/player/PlayerHooks.h"
#include "framework/player/PlayerMotor.h"
#include "framework/player/PlayerVitals.h"
#include "framework/weapons/PlayerWeaponSet.h"
#include "framework/weapons/WeaponHandler.h"
#include "tests/support/SceneFixture.h"

namespace framework_test {

class PlayerRange : public testing_support::SceneFixture {
protected:
    PlayerRange() {
        app::Host::AddSystems(t.GetWorld(), {});
        input = t->System<engine::Input>();
        physics = t->System<engine::PhysicsWorld>();
        hooks = &framework::PlayerHooks::Of(t.GetWorld());
        Box("Floor", {0.0f, -0.5f, 0.0f}, {80.0f, 1.0f, 80.0f});
    }

    engine::SceneObject& Box(const std::string& name, glm::vec3 centre, glm::vec3 size,
                             int layer = 0, float mass = 0.0f) {
        engine::SceneObject* made = nullptr;
        t.Build([&](engine::World& w) {
            made = &Block(w, name, centre, size, nullptr, layer).Object();
            if (mass > 0.0f) made->AddComponent<engine::RigidBody>().mass = mass;
        });
        return *made;
    }

    // The rig with its feet at `feet`, facing +Z; `guns` marks every gun as carried and
    // gives 3 grenades; `loadout`, when given, then dresses the weapon set as a game's
    // loadout would before anything starts. Steps a few frames so it has started and
    // stands on the floor.
    engine::SceneObject& Spawn(
        glm::vec3 feet = glm::vec3(0.0f), bool guns = true, int firstWeapon = 1,
        const std::function<void(framework::PlayerWeaponSet&)>& loadout = {}) {
        t.Build([&](engine::World& w) {
            player = &content::PlayerRig::Build(w, nullptr);
            player->transform.SetPosition(feet);
            set = player->GetComponentInChildren<framework::PlayerWeaponSet>(true);
            if (guns) {
                for (int i = 1; i <= 11; ++i) set->HandlerAt(i)->haveWeapon = true;
                set->HandlerAt(framework::PlayerWeaponSet::kGrenade)->ammo = 3;
                set->firstWeapon = firstWeapon;
            }
            if (loadout) loadout(*set);
        });
        motor = player->GetComponent<framework::PlayerMotor>();
        vitals = player->GetComponent<framework::PlayerVitals>();
        look = t->FindObjectOfType<framework::LookController>();
        t.Step(20);
        return *player;
    }

    glm::vec3 Feet() const { return player->transform.Position(); }

    // Holds the named virtual button for `frames` frames, then lets go for one.
    void Hold(const std::string& button, int frames = 1) {
        input->SetButton(button, true);
        t.Step(frames);
        input->SetButton(button, false);
        t.Step();
    }

    engine::Input* input = nullptr;
    engine::PhysicsWorld* physics = nullptr;
    framework::PlayerHooks* hooks = nullptr;
    engine::SceneObject* player = nullptr;
    framework::PlayerMotor* motor = nullptr;
    framework::PlayerVitals* vitals = nullptr;
    framework::LookController* look = nullptr;
    framework::PlayerWeaponSet* set = nullptr;
};

}  // namespace framework_test
