#pragma once
// ExplodeableObject: a mission target (rocket launcher, 25 mm gun, radar, truck). Every hit
// lowers its hit points and its health bar; at zero it detonates once, `damageDelay` later:
// the big explosion of the player's ExplosionEffects, its mesh hidden, every collider of
// `blastMask` within `radius` and in its line of sight damaged (falling off from
// explosionDamage at the centre, by the layer the collider's object is on) and its body
// pushed, then the BoomBox on its object explodes, its minimap marker goes and the target
// is counted off the mission's targets; the last one sets the target objective and asks
// the GameManager for the status check.
//
// Hooks: Start (caches, copies the hit points, launches ExplosiveDrum). Routines
// ExplosiveDrum (finds the effects component a second in) and Detonate. A DamageReceiver,
// so the player's rounds and grenades and the explosive props' blasts reach ApplyDamage.
// Talks to ExplosionEffects, the physics queries, the damage entry points of the layer
// table, BoomBox, MinimapMarker, Constants and GameManager.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsTypes.h"
#include "framework/damage/DamageReceiver.h"

namespace engine {
class Collider;
class RigidBody;
class Transform;
class UiImage;
}  // namespace engine

namespace framework {
class ExplosionEffects;
}

namespace game {

class ExplodeableObject : public engine::Component, public framework::DamageReceiver {
public:
    // The layers whose objects the blast damages, and what it calls on them.
    static constexpr int kPropLayer = 0;     // props and targets
    static constexpr int kPlayerLayer = 11;  // PlayerVitals
    static constexpr int kNpcLayer = 13;     // NpcVitals, then BodyPartDamage

    engine::Handle<framework::ExplosionEffects> ExplosionEffectsComponent;
    float hitPoints = 100.0f;  // editor
    float initialHitPoints = 0.0f;
    float explosionDamage = 200.0f;
    float damageDelay = 0.2f;
    float explosionDamageAmt = 0.0f;
    float blastForce = 15.0f;
    float radius = 7.0f;
    engine::LayerMask blastMask = engine::Layers::kAll;  // editor
    engine::Transform* myTransform = nullptr;            // its own: never outlives it
    bool detonated = false;
    engine::Handle<engine::UiImage> healthBar;  // editor, required
    engine::Handle<engine::Collider> hitCollider;
    engine::Handle<engine::RigidBody> hitRigidbody;

    void Start() override;

    // The only way a target loses hit points.
    void ApplyDamage(float damage);
    void TakeDamage(const framework::DamageInfo& info) override;

private:
    engine::Routine ExplosiveDrum();
    engine::Routine Detonate();
    void Blast();
    void DamageByLayer(engine::SceneObject& object);
    void CountOff();
};

}  // namespace game
