#pragma once
// DamageReceiver: what a weapon hit or a blast calls on whatever it reached: the player,
// an NPC's health or one of its hit zones, a breakable prop, an explosive target. A
// component implements it next to engine::Component:
//
//   class Crate : public engine::Component, public framework::DamageReceiver {
//       void TakeDamage(const framework::DamageInfo& hit) override;
//   };
//
// The weapons look for a receiver on the collider's object first, then up its parents
// (a hit zone on a limb collider, the health on the root). When there is none they send
// the named message "Damage" with the amount (a float) up the same chain, so plain
// message handlers work too.
#include <glm/vec3.hpp>

#include "engine/core/SceneObject.h"

namespace framework {

// What a hit did, filled by receivers that know (a soldier's hit zone), for the shooter's
// feedback: a hit marker, a kill notice.
struct DamageOutcome {
    bool hostile = false;   // it reached a living enemy
    bool weakSpot = false;  // a head
    bool killed = false;    // that enemy died of it
};

struct DamageInfo {
    float amount = 0.0f;        // hit points
    glm::vec3 point{0.0f};      // world point hit (a blast: the receiver's position)
    glm::vec3 direction{0.0f};  // unit direction the damage travelled; zero for none
    glm::vec3 origin{0.0f};     // where it came from: the shooter's eye, a blast centre
    engine::SceneObject* attacker = nullptr;  // valid for the call only
    bool byPlayer = false;
    bool explosion = false;
    bool melee = false;
    DamageOutcome* outcome = nullptr;  // optional; valid for the call only
};

class DamageReceiver {
public:
    virtual ~DamageReceiver() = default;
    virtual void TakeDamage(const DamageInfo& info) = 0;

    // The first receiver on `target` or its parents, or nullptr.
    static DamageReceiver* Find(engine::SceneObject& target) {
        return target.GetComponentInParent<DamageReceiver>();
    }
    // Delivers `info` to the first receiver on `target` or its parents, else sends the
    // message "Damage" upwards from `target`. True when something received it.
    // Header-only, so the player's health can be a receiver without a link cycle.
    static bool Deliver(engine::SceneObject& target, const DamageInfo& info) {
        if (DamageReceiver* receiver = Find(target)) {
            receiver->TakeDamage(info);
            return true;
        }
        return target.SendMessageUpwards("Damage", info.amount);
    }
};

}  // namespace framework
