#pragma once
// BreakableProp: a wooden crate, a fence panel. It takes damage from weapons and blasts
// (a DamageReceiver), the named message "Damage" and ApplyDamage; when its hit points run
// out it breaks, once: `brokenTemplate` (its pieces) appears at its pose, a crack sounds
// there, and its object is removed.
//
// Hooks: OnCreate (registers "Damage").
#include <string>

#include "engine/core/Component.h"
#include "framework/damage/DamageReceiver.h"

namespace framework {

class BreakableProp : public engine::Component, public DamageReceiver {
public:
    float hitPoints = 40.0f;
    std::string brokenTemplate;  // empty: it simply goes
    std::string breakClip = "bullet_impact";

    void OnCreate() override;

    void ApplyDamage(float amount);
    void TakeDamage(const DamageInfo& info) override;
    void Break();

    bool Broken() const { return broken_; }

private:
    bool broken_ = false;
};

}  // namespace framework
