#pragma once
// SandboxTarget: a dummy that takes damage on the test range: it flashes white on each hit,
// topples over when its hit points run out and stands up again a few seconds later. An
// explosive one (a red barrel) blows up instead, with the framework's blast, effects and
// camera shake, and is back after a while.
//
// Hooks: Start (its look). A DamageReceiver: weapons and blasts reach it.
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "framework/damage/DamageReceiver.h"

namespace app {

class SandboxTarget : public engine::Component, public framework::DamageReceiver {
public:
    float maxHitPoints = 100.0f;
    float hitPoints = 100.0f;
    bool explosive = false;
    float respawnTime = 4.0f;
    glm::vec4 color{0.75f, 0.2f, 0.15f, 1.0f};

    int hits = 0;  // since the range opened
    int downs = 0;

    void Start() override;
    void TakeDamage(const framework::DamageInfo& info) override;
    bool Down() const { return down_; }

private:
    engine::Routine Flash();
    engine::Routine Topple();
    engine::Routine BlowUp();
    void SetColor(glm::vec4 c);
    bool down_ = false;
};

}  // namespace app
