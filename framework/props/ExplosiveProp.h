#pragma once
// ExplosiveProp: a fuel barrel, a crate of shells. It takes damage from weapons and blasts
// (a DamageReceiver), the named message "Damage" and ApplyDamage; when its hit points run
// out it catches for a moment (a fuse drawn between fuseMin and fuseMax seconds, so a row
// of barrels goes off one after another) and blows up with its PropBlast, once, and its
// object is removed. The blast counts as the player's when the player's shot or blast lit
// it.
//
// Hooks: OnCreate (registers "Damage"). The fuse is a routine.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "framework/damage/DamageReceiver.h"
#include "framework/props/PropBlast.h"

namespace framework {

class ExplosiveProp : public engine::Component, public DamageReceiver {
public:
    float hitPoints = 30.0f;
    float fuseMin = 0.15f;  // seconds from the last hit point to the blast
    float fuseMax = 0.35f;
    PropBlast blast;

    void OnCreate() override;

    // An amount from nobody in particular (the message, a target's blast).
    void ApplyDamage(float amount);
    void TakeDamage(const DamageInfo& info) override;
    // Blows up now, fuse or not (once).
    void Detonate();

    bool Lit() const { return lit_; }
    bool Exploded() const { return exploded_; }

private:
    void Hit(float amount, engine::SceneObject* attacker, bool byPlayer);
    engine::Routine Fuse();

    engine::Handle<engine::SceneObject> attacker_;
    bool byPlayer_ = false;
    bool lit_ = false;
    bool exploded_ = false;
};

}  // namespace framework
