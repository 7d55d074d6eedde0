/*
 * Runs a mine as two timed routines: one arms it, the other waits after the trigger and then
 * explodes. Contact and damage both go through SetOff, whose triggered_ flag lets the first cause
 * win and starts a single countdown. Arming gates contact only, so damage sets off an unarmed mine
 * too.
 */
#include "framework/props/LandMine.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace framework {

void LandMine::OnCreate() {
    On("Damage", &LandMine::ApplyDamage);
}

void LandMine::Start() {
    StartRoutine("Arm", Arm());
}

engine::Routine LandMine::Arm() {
    co_await engine::Wait::Seconds(armDelay);
    armed_ = true;
}

void LandMine::OnTriggerEnter(engine::Collider& other) {
    if (!armed_ || triggered_) return;
    // A part of a body (a soldier's limb) steps on it as the body's object does.
    const engine::RigidBody* body = other.AttachedRigidBody();
    const int layer = body ? body->Object().Layer() : other.Object().Layer();
    // Either layer is enough: the body's or that of the collider itself. Without a body both tests
    // use the collider's layer.
    if ((triggerMask & engine::Layers::Bit(layer)) == 0 &&
        (triggerMask & engine::Layers::Bit(other.Object().Layer())) == 0)
        return;
    SetOff();
}

void LandMine::ApplyDamage(float amount) {
    if (amount > 0.0f) SetOff();
}

void LandMine::TakeDamage(const DamageInfo& info) {
    if (info.amount > 0.0f) SetOff(info.attacker, info.byPlayer);
}

void LandMine::SetOff(engine::SceneObject* by, bool byPlayer) {
    if (triggered_) return;
    triggered_ = true;
    // Kept for the blast after the wait; later hits return above and cannot change who gets the
    // credit.
    by_ = by;
    byPlayer_ = byPlayer;
    engine::World& world = GetWorld();
    if (auto* audio = world.System<engine::AudioSystem>()) {
        if (auto click = audio->Clips().Find("ui_click"))
            engine::AudioSource::PlayClipAtPoint(world, click, GetTransform().Position());
    }
    StartRoutine("Countdown", Countdown());
}

engine::Routine LandMine::Countdown() {
    co_await engine::Wait::Seconds(triggerDelay);
    exploded_ = true;
    engine::World& world = GetWorld();
    // The attacker is looked up through its handle only now, since it may have gone during the
    // delay.
    blast.Go(world, GetTransform().Position(), by_.Get(), byPlayer_, &Object());
    world.Destroy(&Object());
}

}  // namespace framework
