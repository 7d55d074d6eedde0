/*
 * Takes damage from several sources through one path and turns the loss of the last hit point into
 * a single delayed detonation. ApplyDamage starts the Detonate routine, which plays the effect,
 * runs Blast, sets off the BoomBox and counts the target off. Blast finds the objects in reach and
 * hands each to DamageByLayer, which can call ApplyDamage on another target and so start a chain.
 * The amount for the current object passes between those two in explosionDamageAmt, and the
 * mission's count is shared by all targets in Constants.
 */
#include "game/effects/ExplodeableObject.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiImage.h"
#include "framework/npc/BodyPartDamage.h"
#include "framework/npc/HitZone.h"
#include "framework/npc/NpcVitals.h"
#include "framework/player/PlayerVitals.h"
#include "framework/props/BreakableProp.h"
#include "framework/props/ExplosiveProp.h"
#include "framework/props/FallingProp.h"
#include "framework/props/LandMine.h"
#include "framework/services/ExplosionEffects.h"
#include "framework/services/MinimapMarker.h"
#include "game/core/Constants.h"
#include "game/effects/BoomBox.h"
#include "game/mission/GameManager.h"
#include "game/player/CameraControl.h"

namespace game {

void ExplodeableObject::Start() {
    myTransform = &GetTransform();
    // Copied before damage is taken, as the health bar shows the hit points as a share of this
    // value.
    initialHitPoints = hitPoints;
    StartRoutine("ExplosiveDrum", ExplosiveDrum());
}

// Follows the chain from main camera to CameraControl, player and vitals after a second. A missing
// link leaves the handle empty, which Detonate copes with, and a component that is already set is
// kept.
engine::Routine ExplodeableObject::ExplosiveDrum() {
    co_await engine::Wait::Seconds(1.0);
    if (ExplosionEffectsComponent) co_return;
    engine::Camera* camera = engine::Camera::Main(GetWorld());
    auto* control = camera ? camera->Object().GetComponent<CameraControl>() : nullptr;
    engine::SceneObject* player = control ? control->playerObj.Get() : nullptr;
    if (auto* vitals = player ? player->GetComponent<framework::PlayerVitals>() : nullptr)
        ExplosionEffectsComponent = vitals->explosionEffects;
}

void ExplodeableObject::ApplyDamage(float damage) {
    engine::Log::Info("explodable object apply damage function");
    hitPoints -= damage;
    if (engine::UiImage* bar = healthBar.Get()) {
        // With 100 hit points at the start, a hit of 30 fills the bar to 0.7. The test avoids a
        // division by zero.
        bar->SetFillAmount(initialHitPoints != 0.0f ? hitPoints / initialHitPoints : 0.0f);
    }
    if (!detonated && hitPoints <= 0.0f) {
        // Set before the routine starts, so hits during the delay still lower the hit points but
        // cannot start a second detonation.
        detonated = true;
        StartRoutine("Detonate", Detonate());
    }
}

void ExplodeableObject::TakeDamage(const framework::DamageInfo& info) {
    ApplyDamage(info.amount);
}

engine::Routine ExplodeableObject::Detonate() {
    // The wait also keeps chains apart: a target destroyed by another's blast goes off later, not
    // inside that blast's loop.
    co_await engine::Wait::Seconds(damageDelay);
    engine::World& world = GetWorld();
    const glm::vec3 centre = GetTransform().Position();
    // Without an effects component yet (hit within the first second of the mission) the
    // blast still shows: the same effect, played without one.
    if (framework::ExplosionEffects* effects = ExplosionEffectsComponent.Get()) {
        effects->Explode(centre);
    } else {
        framework::ExplosionEffects::Play(world, centre);
    }
    if (auto* mesh = Object().GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(false);
    // Blast comes before the BoomBox, so its query cannot find the wreckage and fragments that the
    // BoomBox is about to create. The BoomBox removes this object with a delay, if at all, which
    // leaves the marker and the count below time to run.
    Blast();
    if (auto* boom = Object().GetComponent<BoomBox>()) boom->Explode();
    if (auto* marker = Object().GetComponent<framework::MinimapMarker>())
        marker->RemoveMarker(true);
    CountOff();
}

void ExplodeableObject::Blast() {
    auto* physics = GetWorld().System<engine::PhysicsWorld>();
    if (!physics) return;
    physics->SyncTransforms();
    const engine::Transform& own = myTransform ? *myTransform : GetTransform();
    const glm::vec3 centre = own.Position();
    for (engine::Collider* collider :
         physics->OverlapSphere(centre, radius, blastMask, engine::QueryTriggers::Ignore)) {
        engine::SceneObject& object = collider->Object();
        if (&object.transform == &own) continue;  // its children are not spared
        const glm::vec3 at = object.transform.Position();
        const glm::vec3 toward = at - centre;
        const float distance = glm::length(toward);
        // An object at almost the same position has no usable direction, so the ray goes straight
        // up instead of dividing by zero.
        const glm::vec3 direction = distance > 1e-5f ? toward / distance : glm::vec3(0, 1, 0);
        // The ray aims at the object's position, which can lie beyond the radius when only the
        // edge of its collider reaches into the sphere; hence twice the radius.
        const auto first = physics->Raycast(centre, direction, 2.0f * radius);
        if (!first) continue;
        hitCollider = object.GetComponent<engine::Collider>();
        // With a damage of 200 and a radius of 7, an object 3.5 away takes 100, and one at 7 or
        // more takes 0.
        explosionDamageAmt = explosionDamage * std::clamp(1.0f - distance / radius, 0.0f, 1.0f);
        // Less than one point of damage skips the object altogether, push included.
        if (explosionDamageAmt < 1.0f) continue;
        if (first->collider != hitCollider.Get()) continue;  // something stands between
        DamageByLayer(object);
        hitRigidbody = object.GetComponent<engine::RigidBody>();
        if (engine::RigidBody* body = hitRigidbody.Get()) {
            // Multiplying by the mass cancels the division by mass that an impulse implies, so
            // light and heavy bodies gain the same speed at the same distance.
            body->AddExplosionForce(blastForce * body->mass, centre, radius, 3.0f,
                                    engine::ForceMode::Impulse);
        }
    }
}

void ExplodeableObject::DamageByLayer(engine::SceneObject& object) {
    // Blast sets this field for the current object just before the call.
    const float amount = explosionDamageAmt;
    const glm::vec3 centre = GetTransform().Position();
    switch (object.Layer()) {
        case kPropLayer:
            // Only the first of these that the object carries.
            if (auto* p = object.GetComponent<framework::BreakableProp>()) {
                p->ApplyDamage(amount);
            } else if (auto* f = object.GetComponent<framework::FallingProp>()) {
                f->ApplyDamage(amount);
            } else if (auto* t = object.GetComponent<ExplodeableObject>()) {
                t->ApplyDamage(amount);
            } else if (auto* x = object.GetComponent<framework::ExplosiveProp>()) {
                x->ApplyDamage(amount);
            } else if (auto* m = object.GetComponent<framework::LandMine>()) {
                m->ApplyDamage(amount);
            } else if (auto* z = object.GetComponent<framework::HitZone>()) {
                z->Damage(amount);
            }
            break;
        case kPlayerLayer:
            if (auto* vitals = object.GetComponent<framework::PlayerVitals>())
                vitals->ApplyDamage(amount, nullptr, false);
            break;
        case kNpcLayer:
            // Unlike the prop layer, this one serves both receivers when the object carries both.
            if (auto* vitals = object.GetComponent<framework::NpcVitals>()) {
                vitals->ApplyDamage(amount, glm::vec3(0.0f), centre, &GetTransform(), false, true,
                                    nullptr, 0.0f);
            }
            if (auto* part = object.GetComponent<framework::BodyPartDamage>()) {
                part->ApplyDamage(amount, glm::vec3(0.0f), centre, &GetTransform(), false, true);
            }
            break;
        default:
            break;  // pushed only
    }
}

void ExplodeableObject::CountOff() {
    // Once the count is at zero, further detonations change nothing and do not report again.
    if (Constants::targetsToDestroy <= 0) return;
    --Constants::targetsToDestroy;
    engine::Log::Error("Targets  {}", Constants::targetsToDestroy);
    if (Constants::targetsToDestroy != 0) return;
    engine::Log::Error("OBjective Targets Complete");
    // Set before the report, so the status check can already see it, and set even when no
    // GameManager is found.
    Constants::allTargetsDestroyed = true;
    engine::World& world = GetWorld();
    engine::SceneObject* manager = world.FindWithTag("GameManager");
    if (!manager || !manager->GetComponent<GameManager>()) {
        engine::Log::Warn(
            "target {}: no GameManager on the object tagged \"GameManager\"; the "
            "mission is not checked",
            Object().Path());
        return;
    }
    GameManager::ReportTo(world);
}

}  // namespace game
