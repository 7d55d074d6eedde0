#pragma once
// HitZone: one collider of a soldier (head, torso, a limb) that takes damage for it. A hit
// reaches the TacticalAgent above, scaled by the zone's multiplier: a headshot is worth the
// most. It is a DamageReceiver (the player's weapons, blasts), answers the named message
// "Damage" (a float) and direct calls; rounds from the soldier's own faction do nothing. Once the
// soldier is dead the zones only stay as the shape of its fallen body.
//
// Hooks: OnCreate (registers "Damage", finds its soldier). Talks to TacticalAgent.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "framework/damage/DamageReceiver.h"

namespace engine {
class Transform;
}

namespace framework {

class TacticalAgent;

class HitZone : public engine::Component, public DamageReceiver {
public:
    enum class Part { Head, Torso, Limb };
    static constexpr float kHeadMultiplier = 3.0f;
    static constexpr float kTorsoMultiplier = 1.0f;
    static constexpr float kLimbMultiplier = 0.6f;
    static float DefaultMultiplier(Part part);

    Part part = Part::Torso;
    float multiplier = kTorsoMultiplier;

    void OnCreate() override;

    // The named message and plain callers: an amount from nobody in particular.
    void Damage(float amount);
    void TakeDamage(const DamageInfo& info) override;
    // A hit with its circumstances. `attackerFaction` 0 means no faction (the player, a
    // blast); a soldier ignores rounds of its own faction.
    void ApplyHit(float amount, glm::vec3 attackDirection, glm::vec3 attackerPosition,
                  engine::Transform* attacker, bool byPlayer, int attackerFaction = 0);

    TacticalAgent* Agent() const { return agent_.Get(); }

private:
    engine::Handle<TacticalAgent> agent_;
};

}  // namespace framework
