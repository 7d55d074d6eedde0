/*
 * Turns hits on one part of a soldier into scaled damage on the TacticalAgent above it. The agent
 * is looked up once in OnCreate and kept in a handle; the "Damage" message and TakeDamage both go
 * through ApplyHit, which drops hits on the dead and from the soldier's own faction.
 */
#include "framework/npc/HitZone.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/npc/TacticalAgent.h"

namespace framework {

float HitZone::DefaultMultiplier(Part p) {
    switch (p) {
        case Part::Head:
            return kHeadMultiplier;
        case Part::Limb:
            return kLimbMultiplier;
        case Part::Torso:
            break;
    }
    return kTorsoMultiplier;
}

void HitZone::OnCreate() {
    On("Damage", &HitZone::Damage);
    agent_ = Object().GetComponentInParent<TacticalAgent>();
    if (!agent_)
        engine::Log::Warn("HitZone on {}: no TacticalAgent on it or above; hits are lost",
                          Object().Path());
}

void HitZone::Damage(float amount) {
    // Faction 0 stands for no known faction, so the own-faction test in ApplyHit is passed over.
    ApplyHit(amount, glm::vec3(0.0f), GetTransform().Position(), nullptr, false, 0);
}

void HitZone::TakeDamage(const DamageInfo& info) {
    const NpcAgent* shooter =
        info.attacker ? info.attacker->GetComponentInParent<NpcAgent>() : nullptr;
    const TacticalAgent* soldier = agent_.Get();
    // Read before the hit: a soldier already dead must not be reported as killed by it, while one
    // that dies now is.
    const bool alive = soldier && !soldier->IsDead();
    ApplyHit(info.amount, info.direction, info.origin,
             info.attacker ? &info.attacker->transform : nullptr, info.byPlayer,
             shooter ? shooter->factionNum : 0);
    if (info.outcome && alive && info.byPlayer) {
        info.outcome->hostile = true;
        info.outcome->weakSpot = part == Part::Head;
        info.outcome->killed = soldier->IsDead();
    }
}

void HitZone::ApplyHit(float amount, glm::vec3 attackDirection, glm::vec3 attackerPosition,
                       engine::Transform* attacker, bool byPlayer, int attackerFaction) {
    TacticalAgent* soldier = agent_.Get();
    if (!soldier || soldier->IsDead()) return;
    if (attackerFaction != 0 && attackerFaction == soldier->factionNum) return;
    // The part and place are noted before the damage, so they are already known if this hit kills.
    soldier->NoteHit(part, GetTransform().Position(), attackDirection);
    soldier->ApplyDamage(amount * multiplier, attackDirection, attackerPosition, attacker,
                         byPlayer);
}

}  // namespace framework
