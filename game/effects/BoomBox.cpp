/*
 * Carries out an explosion as a fixed sequence of optional steps inside one call. Explode makes
 * sure the containers exist, then goes through push, shake, effect, light, sound, wreckage,
 * fragments and smoke in that order. The steps share the two container handles, the origin and the
 * random force fields, which Fragments fills and AddForces reads. A step without its templates or
 * clips logs a warning and the rest go on, except that smoke is instantiated unchecked.
 */
#include "game/effects/BoomBox.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "framework/services/CameraShake.h"

namespace game {

void BoomBox::Start() {
    SetUp();
}

void BoomBox::SetUp() {
    setUp_ = true;
    effectsContainer = &Container(kEffectsContainer);
    shrapnelContainer = &Container(kShrapnelContainer);
    if (!shrapnel.shrapnelOrigin) shrapnel.shrapnelOrigin = &Object();
}

// The lookup by name comes first, so all boxes in a world share one container and only the first
// to need it creates it.
engine::SceneObject& BoomBox::Container(const char* name) {
    engine::World& world = GetWorld();
    if (engine::SceneObject* found = world.Find(name)) return *found;
    return world.CreateObject(name);
}

// The handle is resolved at each call, so if the origin object is gone by then, the box's own
// position is used.
glm::vec3 BoomBox::Origin() const {
    const engine::SceneObject* origin = shrapnel.shrapnelOrigin.Get();
    return (origin ? origin->transform : GetTransform()).Position();
}

void BoomBox::Explode() {
    if (!setUp_) SetUp();  // exploded before its first frame
    // Push asks for the removal of this object 0.1 seconds later, not at once, so the steps below
    // can still read its transform and path. With this flag off, nothing here removes the object.
    if (explosiveForce.addExplosiveForce) Push();
    if (explosiveForce.shakeTheCamera)
        framework::CameraShake::SetAmount(GetWorld(), explosiveForce.shakePower);
    if (explosionParticles.generateParticles)
        Spawn(explosionParticles.explosionEffect, "explosion effect");
    if (lights.emitLight) Spawn(lights.lightTemplate, "light");
    if (explosionAudio.playExplosionAudio) PlaySound();
    if (wreckage.generateWreckage) Wreck();
    if (shrapnel.generateShrapnel) Fragments();
    if (smokeParticles.generateSmoke) {
        // Smoke gets no parent and is placed at the object's own position, not at Origin, so it is
        // not removed along with the box.
        GetWorld().Instantiate(smokeParticles.smokeSystem, GetTransform().Position(),
                               GetTransform().Rotation());
    }
}

void BoomBox::Push() {
    engine::World& world = GetWorld();
    const glm::vec3 centre = GetTransform().Position();
    if (auto* physics = world.System<engine::PhysicsWorld>()) {
        // Transforms are synced first so that the overlap query works with the positions of this
        // moment.
        physics->SyncTransforms();
        for (engine::Collider* collider :
             physics->OverlapSphere(centre, explosiveForce.explosionRadius)) {
            // The body is looked for on the collider's own object; a collider on a child without a
            // body of its own passes no push to its parent.
            if (auto* body = collider->Object().GetComponent<engine::RigidBody>()) {
                body->AddExplosionForce(explosiveForce.explosionPower, centre,
                                        explosiveForce.explosionRadius, 3.0f);
            }
        }
    }
    world.Destroy(&Object(), 0.1f);
}

void BoomBox::Spawn(const std::string& effect, const char* what) {
    if (effect.empty()) {
        engine::Log::Warn("box explosion {}: no {} template; none shown", Object().Path(), what);
        return;
    }
    GetWorld().Instantiate(effect, Origin(), GetTransform().Rotation(), effectsContainer.Get());
}

void BoomBox::PlaySound() {
    const auto& clips = explosionAudio.explosionSound;
    if (clips.empty()) {
        engine::Log::Warn("box explosion {}: no explosion sound", Object().Path());
        return;
    }
    // The upper end of an integer Range is excluded, so the size is the right bound: three clips
    // give an index of 0, 1 or 2.
    const auto& clip =
        clips[static_cast<std::size_t>(Rand().Range(0, static_cast<int>(clips.size())))];
    if (clip) engine::AudioSource::PlayClipAtPoint(GetWorld(), clip, Origin());
}

void BoomBox::AddForces(engine::SceneObject& piece) const {
    auto* body = piece.GetComponent<engine::RigidBody>();
    if (!body) return;
    // The force comes from fields, not parameters. Fragments draws new values before each call,
    // while Wreck, which runs earlier in Explode, uses whatever the fields hold at that time.
    body->AddForce({randomForceX, randomForceY, randomForceZ});
    const engine::SceneObject* direction = forceDirection.directionTransform.Get();
    if (forceDirection.useForceDirection && direction)
        body->AddForce(direction->transform.Up() * forceDirection.directionStrength);
}

void BoomBox::Wreck() {
    const auto& pieces = wreckage.wreckedObject;
    if (pieces.size() < 3) {
        engine::Log::Warn("box explosion {}: {} wreck pieces, 3 needed; no wreckage",
                          Object().Path(), pieces.size());
        return;
    }
    engine::World& world = GetWorld();
    const glm::vec3 p = GetTransform().Position();
    const glm::quat rotation = GetTransform().Rotation();
    // The offsets are along world axes whatever the box's rotation: 2.5 to one side and 2.5 up,
    // 2.5 to the other side and 5 up, and 9 straight up, which keeps the pieces apart when they
    // appear.
    const glm::vec3 at[3] = {
        {p.x + 2.5f, p.y + 2.5f, p.z}, {p.x - 2.5f, p.y + 5.0f, p.z}, {p.x, p.y + 9.0f, p.z}};
    engine::SceneObject* made[3] = {};
    for (int i = 0; i < 3; ++i) made[i] = world.Instantiate(pieces[i], at[i], rotation);
    // An entry that could not be instantiated is null and is passed over, so the other pieces
    // still fly.
    for (engine::SceneObject* piece : made) {
        if (piece) AddForces(*piece);
    }
}

void BoomBox::Fragments() {
    // With a minimum of 3 and a maximum of 6 this gives 3, 4 or 5 fragments.
    const int n = Rand().Range(shrapnel.shrapnelMin, shrapnel.shrapnelMax);
    if (n < 1) return;
    const auto& kinds = shrapnel.shrapnelFragments;
    if (kinds.empty()) {
        engine::Log::Warn("box explosion {}: no fragment templates; no shrapnel", Object().Path());
        return;
    }
    engine::World& world = GetWorld();
    engine::Random& r = Rand();
    for (int i = 0; i < n; ++i) {
        const std::string& kind =
            kinds[static_cast<std::size_t>(r.Range(0, static_cast<int>(kinds.size())))];
        const glm::vec3 euler(static_cast<float>(r.Range(0, 360)),
                              static_cast<float>(r.Range(0, 360)),
                              static_cast<float>(r.Range(0, 360)));
        engine::SceneObject* fragment =
            world.Instantiate(kind, Origin(), engine::Transform::FromEuler(euler));
        if (!fragment) continue;
        fragment->SetParent(shrapnelContainer.Get());
        // Drawn anew for every fragment, one axis at a time, and left in the fields for the
        // AddForces call at the end of the loop body.
        randomForceX = r.Range(shrapnelForce.minForce.x, shrapnelForce.maxForce.x);
        randomForceY = r.Range(shrapnelForce.minForce.y, shrapnelForce.maxForce.y);
        randomForceZ = r.Range(shrapnelForce.minForce.z, shrapnelForce.maxForce.z);
        if (shrapnel.randomizeScale) {
            // A variation of 0.25 gives a scale from 0.75 to 1.25, and the same number becomes the
            // mass, so bigger pieces are heavier. A variation above 1 can draw zero or less; such
            // a fragment keeps its template's scale and mass.
            const float s = r.Range(1.0f - shrapnel.scaleVariation, 1.0f + shrapnel.scaleVariation);
            if (s > 0.0f) {
                fragment->transform.SetLocalScale(glm::vec3(s));
                if (auto* body = fragment->GetComponent<engine::RigidBody>()) body->mass = s;
            }
        }
        if (shrapnel.lifeSpan > 0.0f) world.Destroy(fragment, shrapnel.lifeSpan);
        AddForces(*fragment);
    }
}

}  // namespace game
