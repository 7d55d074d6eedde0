#pragma once
// FallingProp: something that stands until it is hit hard enough and then falls: a lamp
// on a pole, a stack of sandbags, a sign. Its RigidBody is held kinematic; once the hit
// points run out, the body is let go (dynamic, with gravity) with a push along the hit (a
// blast throws it away from the centre), and with removeAfter > 0 the object is removed
// that many seconds later. Damage from weapons and blasts (a DamageReceiver), the named
// message "Damage" and ApplyDamage.
//
// Hooks: OnCreate (registers "Damage", holds the body).
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "framework/damage/DamageReceiver.h"

namespace framework {

class FallingProp : public engine::Component, public DamageReceiver {
public:
    float hitPoints = 60.0f;
    float push = 4.0f;          // impulse per kg along the hit, newton-seconds
    float removeAfter = 20.0f;  // seconds after the fall; 0 or less keeps it

    void OnCreate() override;

    // An amount from nobody in particular: it falls without a push.
    void ApplyDamage(float amount);
    void TakeDamage(const DamageInfo& info) override;
    void Fall(glm::vec3 direction);

    bool Fallen() const { return fallen_; }

private:
    void Hit(float amount, glm::vec3 direction);
    bool fallen_ = false;
};

}  // namespace framework
