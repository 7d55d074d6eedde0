#pragma once
// NpcDamage: one hit on an NPC, as NpcVitals takes it and as the game's hit hook sees it.
// Pointers are valid for the call only.
#include <glm/vec3.hpp>

namespace engine {
class RigidBody;
class Transform;
}  // namespace engine

namespace framework {

struct NpcDamage {
    float amount = 0.0f;
    glm::vec3 attackDirection{0.0f};  // the way the hit travelled; zero for a blast
    glm::vec3 attackerPosition{0.0f};
    engine::Transform* attacker = nullptr;  // who or what hit; may be none
    bool byPlayer = false;
    bool explosion = false;
    engine::RigidBody* hitBody = nullptr;  // the body part that was hit, if it has one
    float bodyForce = 0.0f;                // push for that body (and the fallen body), N s
};

}  // namespace framework
