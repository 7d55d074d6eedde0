/*
 * Builds the whole scene in the fixture's constructor, so a derived test starts with a running
 * world and only drives it. A test usually calls Ready() first, holds and releases buttons through
 * Press(), steps the world and then reads the recorders: the target's hits and the two Heard
 * lists. All of them stamp game time, so their entries can be compared with each other and with
 * the clip lengths. The pointers refer to objects owned by the world and are filled during the
 * build.
 */
#pragma once
// KnifeFixture: a headless world with a small lightweight-set player for the knife and the
// melee strike: a floor; the player (body, input, movement, selector with 2 grenades) with
// its head and main camera; under the camera the knife with clips of known lengths (stabs
// 0.5 s, switches 0.4 s, ready 0.45 s, hides 0.3 s), its melee ray, a reticle, the weapon
// camera and the grenade thrower (a "throwAnim" of 0.8 s, listening for "throwstuff" on it and
// a child); and a target in the ray's way that records every hit with its time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Host.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "framework/damage/DamageReceiver.h"
#include "framework/lightweight/GunSelector.h"
#include "framework/lightweight/MeleeRay.h"
#include "framework/lightweight/PlayerMovement.h"
#include "framework/player/LookController.h"
#include "framework/player/PlayerInput.h"
#include "game/player/knife.h"
#include "tests/support/SceneFixture.h"

namespace game_test {

// Records each hit and when it landed.
class TimedTarget : public engine::Component, public framework::DamageReceiver {
public:
    // Runs in step with `hits`: both grow by one in each TakeDamage, so times[i] belongs to
    // hits[i].
    std::vector<double> times;
    std::vector<framework::DamageInfo> hits;
    void TakeDamage(const framework::DamageInfo& info) override {
        hits.push_back(info);
        times.push_back(Time().GameTime());
    }
};

// Records a named message with its time.
class Heard : public engine::Component {
public:
    // Must be set before OnCreate runs, since that is when the subscription is made under this
    // name. The fixture sets it in the same Build call that adds the component.
    std::string message;
    std::vector<double> times;
    void OnCreate() override { On(message, &Heard::Record); }
    void Record() { times.push_back(Time().GameTime()); }
};

class KnifeFixture : public testing_support::SceneFixture {
protected:
    // The clips are built from these values, so tests can work out expected times from them
    // instead of repeating numbers.
    static constexpr float kStab = 0.5f;
    static constexpr float kSwitch = 0.4f;
    static constexpr float kReady = 0.45f;
    static constexpr float kThrow = 0.8f;

    // Moves "Blade" 0.2 forward at half time and back at the end; a stab of 0.5 s has its keys at
    // 0, 0.25 and 0.5. The last key gives the clip its length, and the curve needs a child of that
    // name under the animated object.
    static engine::AnimationClipPtr Clip(const char* name, float length) {
        auto clip = std::make_shared<engine::AnimationClip>(name);
        clip->Curve("Blade", engine::AnimationClip::Property::LocalPosition)
            .Key(0.0f, glm::vec3(0.0f))
            .Key(length * 0.5f, {0.0f, 0.0f, 0.2f})
            .Key(length, glm::vec3(0.0f));
        return clip;
    }
    // Silence: 800 samples at 8000 per second, one channel, last 0.1 s.
    static engine::AudioClipPtr Sound(const char* name) {
        return engine::AudioClip::Create(name, 1, 8000, std::vector<float>(800, 0.0f));
    }

    KnifeFixture() {
        app::Host::AddSystems(t.GetWorld(), {});
        input = t->System<engine::Input>();
        // Everything is created and linked in a single Build call, so the references between
        // player, camera, knife and thrower are complete before the components start.
        t.Build([&](engine::World& w) {
            Block(w, "Floor", {0.0f, -0.5f, 0.0f}, {80.0f, 1.0f, 80.0f});
            player = &Place(w, "Player", {0.0f, 0.0f, 0.0f}, nullptr, 11);
            player->SetTag("Player");
            auto& body = player->AddComponent<engine::CharacterController>();
            // The centre lies at half the height, so the body's lower end is at the player's
            // origin, on the floor's top at y = 0.
            body.radius = 0.4f;
            body.height = 1.8f;
            body.center = {0.0f, 0.9f, 0.0f};
            player->AddComponent<framework::PlayerInput>();
            movement = &player->AddComponent<framework::PlayerMovement>();
            selector = &player->AddComponent<framework::GunSelector>();
            selector->grenades = 2;
            engine::SceneObject& head = Place(w, "Head", {0.0f, 1.6f, 0.0f}, player);
            movement->look = &head.AddComponent<framework::LookController>();
            movement->head = &head;
            engine::SceneObject& eye = Place(w, "Main Camera", {}, &head);
            eye.SetTag("MainCamera");
            camera = &eye.AddComponent<engine::Camera>();
            camera->SetFieldOfView(65.0f);
            weaponCamera = &Place(w, "Weapon Camera", {}, &eye).AddComponent<engine::Camera>();
            weaponCamera->SetFieldOfView(32.0f);
            weaponCamera->SetEnabled(false);
            reticle = &Place(w, "Reticle", {}, &eye);
            selector->aimReticle = reticle;
            ray = &Place(w, "Knife Ray", {}, &eye).AddComponent<framework::MeleeRay>();

            thrower = &Place(w, "Grenade Thrower", {}, &eye);
            auto& throwAnimation = thrower->AddComponent<engine::Animation>();
            // Keeps the throw from starting by itself when the thrower is switched on; something
            // has to play it.
            throwAnimation.playAutomatically = false;
            auto throwClip = std::make_shared<engine::AnimationClip>("throwAnim");
            // This clip has no curves to take a length from, so it is set directly.
            throwClip->SetLength(kThrow);
            throwAnimation.AddClip(throwClip);
            throwHeard = &thrower->AddComponent<Heard>();
            throwHeard->message = "throwstuff";
            armHeard = &Place(w, "Arm", {}, thrower).AddComponent<Heard>();
            armHeard->message = "throwstuff";
            // Switched off last, after its components and the arm are in place. The arm is its
            // child and is inactive along with it.
            thrower->SetActive(false);

            engine::SceneObject& o = Place(w, "Knife", {0.2f, -0.24f, 0.5f}, &eye);
            Place(w, "Blade", {}, &o);
            animation = &o.AddComponent<engine::Animation>();
            animation->playAutomatically = false;
            k = &o.AddComponent<game::knife>();
            // The rest position is read from where the knife was just placed, so moving the knife
            // above moves both together.
            k->normalposition = o.transform.LocalPosition();
            k->retractPos = {0.25f, -0.6f, 0.3f};
            k->runposition = {0.1f, -0.3f, 0.4f};
            k->runYrotation = -30.0f;
            k->player = player;
            k->myAudioSource = &o.AddComponent<engine::AudioSource>();
            k->fireAudioSource = &o.AddComponent<engine::AudioSource>();
            k->myAudioSource->playOnAwake = k->fireAudioSource->playOnAwake = false;
            k->fireSounds = {Sound("stab_1"), Sound("stab_2")};
            k->readySound = Sound("ready");
            k->fireAnimsA = {Clip("StabA", kStab)};
            k->fireAnimsB = {Clip("StabB", kStab)};
            k->hideA = Clip("HideA", 0.3f);
            k->hideB = Clip("HideB", 0.3f);
            k->readytoA = Clip("ReadyA", kReady);
            k->switchA = Clip("SwitchA", kSwitch);
            k->switchB = Clip("SwitchB", kSwitch);
            // The Animation can play only clips it has been given. A clip added to the knife's
            // fields must be added to this list too.
            for (const auto& c : {k->fireAnimsA[0], k->fireAnimsB[0], k->hideA, k->hideB,
                                  k->readytoA, k->switchA, k->switchB})
                animation->AddClip(c);
            k->rayfirer = &ray->Object();
            k->grenadethrower = thrower;
            k->weaponcamera = weaponCamera;
            // The knife is the selector's only weapon, so there is nothing else to switch to.
            selector->weapons = {&o};

            // Centred at eye height, 1.6, and 0.4 deep around z = 1.4, so its near face is 1.2 m
            // in front of the camera.
            target = &Block(w, "Guard", {0.0f, 1.6f, 1.4f}, {1.0f, 1.0f, 0.4f})
                          .Object()
                          .AddComponent<TimedTarget>();
        });
        // Lets the components start and run before the test body takes over. The knife may still
        // be playing its ready clip, which is what Ready() waits for.
        t.Step(2);
    }

    // Lets the knife's ready animation finish.
    void Ready() {
        // The limit of 2 s is well above the 0.45 s of the ready clip, so it matters only if an
        // animation does not stop.
        t.StepUntil([&] { return !animation->IsPlaying(); }, 2.0);
    }
    void Press(const char* button, bool held) { input->SetButton(button, held); }

    engine::Input* input = nullptr;
    engine::SceneObject* player = nullptr;
    framework::PlayerMovement* movement = nullptr;
    framework::GunSelector* selector = nullptr;
    engine::Camera* camera = nullptr;
    engine::Camera* weaponCamera = nullptr;
    engine::SceneObject* reticle = nullptr;
    framework::MeleeRay* ray = nullptr;
    engine::SceneObject* thrower = nullptr;
    Heard* throwHeard = nullptr;
    Heard* armHeard = nullptr;
    engine::Animation* animation = nullptr;
    game::knife* k = nullptr;
    TimedTarget* target = nullptr;
};

}  // namespace game_test
