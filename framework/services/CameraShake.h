#pragma once
// CameraShake: jitters the main camera while its shake amount is positive. An explosion
// sets the amount (SetAmount: the world's one shake, on the main camera), and the
// component lowers it every frame, moving and rolling its object by a random offset that
// shrinks with the amount, so a big blast rattles the view and settles within a second.
//
// Hooks: LateUpdate (after the camera has been placed: the jitter rides on top).
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {
class World;
}

namespace framework {

class CameraShake : public engine::Component {
public:
    float amount = 0.0f;      // current shake; 1 is a blast next to the player
    float decay = 1.4f;       // amount lost per second
    float maxOffset = 0.12f;  // metres at amount 1
    float maxRoll = 2.5f;     // degrees at amount 1

    void LateUpdate() override;

    // Sets the shake of the world's CameraShake (the main camera's, else the first);
    // a weaker shake never cuts a stronger one short. False when there is none.
    static bool SetAmount(engine::World& world, float amount);
    // A blast of `power` at `centre`, felt by the main camera less with distance, not at
    // all beyond `reach` metres.
    static void ShakeFrom(engine::World& world, glm::vec3 centre, float power, float reach);
    static CameraShake* Find(engine::World& world);

private:
    glm::vec3 applied_{0.0f};  // offset added last frame, taken off before the next
    float appliedRoll_ = 0.0f;
};

}  // namespace framework
