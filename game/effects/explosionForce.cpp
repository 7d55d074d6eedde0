/*
 * Runs one blast as soon as its object starts: it turns the object, schedules its removal, plays a
 * sound, then pushes the bodies and sends damage to the objects in the radius. The removal and the
 * sound come before the physics check, so they happen in a world without physics too.
 */
#include "game/effects/explosionForce.h"

#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace game {

void explosionForce::Start() {
    engine::World& world = GetWorld();
    GetTransform().SetRotation(engine::Transform::FromEuler(myrotation));
    myaudio = Object().GetComponent<engine::AudioSource>();
    world.Destroy(&Object(), waitTime);
    PlaySound();

    auto* physics = world.System<engine::PhysicsWorld>();
    if (!physics) return;
    physics->SyncTransforms();
    const glm::vec3 centre = GetTransform().Position();
    for (engine::Collider* collider : physics->OverlapSphere(centre, radius)) {
        engine::SceneObject& object = collider->Object();
        if (auto* body = object.GetComponent<engine::RigidBody>())
            body->AddExplosionForce(power, centre, radius, 3.0f);
        // The full damage is sent for each collider found, whatever its distance, and travels up
        // the parents, so a receiver on a root object hears of hits on its children.
        object.SendMessageUpwards("Damage", damage);
    }
}

void explosionForce::PlaySound() {
    const int count = static_cast<int>(explodeSounds.size());
    if (count < 2) {
        // The rule needs a sound to keep back: with one, that one plays every time.
        if (count == 1 && myaudio && explodeSounds[0]) myaudio->PlayOneShot(explodeSounds[0]);
        if (count == 0) engine::Log::Warn("blast {}: no sounds", Object().Path());
        return;
    }
    // Index 0 holds the sound played last and is left out: with three sounds the draw is 1 or 2.
    // The swap at the end puts the new one there, so the next call cannot repeat it.
    const auto d = static_cast<std::size_t>(Rand().Range(1, count));
    engine::AudioClipPtr played = explodeSounds[d];
    if (engine::AudioSource* audio = myaudio.Get()) {
        audio->clip = played;
        // A random value of 0.5 gives a pitch of 0.95.
        audio->pitch = 0.9f + Rand().Value() * 0.1f;
        if (played) audio->PlayOneShot(played);
    }
    explodeSounds[d] = std::move(explodeSounds[0]);
    explodeSounds[0] = std::move(played);
}

}  // namespace game
