#pragma once
// LandMine: a mine in the ground. It arms `armDelay` seconds after it starts; from then a
// body on `triggerMask` coming into its trigger (a trigger collider on its object) sets it
// off, and so does damage (weapons, blasts: a DamageReceiver; the named message "Damage";
// ApplyDamage). Set off, it clicks and blows up `triggerDelay` seconds later with its
// PropBlast, once, and is gone. A mine stepped on by the player counts as no one's; one
// the player shot counts as the player's.
//
// Hooks: OnCreate (registers "Damage"), Start (arms: a routine), OnTriggerEnter.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsTypes.h"
#include "framework/damage/DamageReceiver.h"
#include "framework/props/PropBlast.h"

namespace framework {

class LandMine : public engine::Component, public DamageReceiver {
public:
    float armDelay = 1.0f;
    float triggerDelay = 0.35f;
    engine::LayerMask triggerMask = engine::Layers::kAll;  // what steps on it
    PropBlast blast;

    void OnCreate() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void ApplyDamage(float amount);
    void TakeDamage(const DamageInfo& info) override;
    // Sets it off now: the blast follows triggerDelay later.
    void SetOff(engine::SceneObject* by = nullptr, bool byPlayer = false);

    bool Armed() const { return armed_; }
    bool Triggered() const { return triggered_; }
    bool Exploded() const { return exploded_; }

private:
    engine::Routine Arm();
    engine::Routine Countdown();

    engine::Handle<engine::SceneObject> by_;
    bool byPlayer_ = false;
    bool armed_ = false;
    bool triggered_ = false;
    bool exploded_ = false;
};

}  // namespace framework
