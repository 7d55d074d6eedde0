/*
 * Turns the motor's ground velocity into a phase (cycle) and a strength (intensity), whose sines
 * give the camera's animation values.
 */
#include "framework/player/ViewAnimation.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/player/PlayerMotor.h"

namespace framework {

void ViewAnimation::Start() {
    if (!motor) motor = GetWorld().FindObjectOfType<PlayerMotor>();
}

void ViewAnimation::Update() {
    const float dt = Time().DeltaTime();
    if (dt <= 0.0f) return;
    float speed = 0.0f;
    float wanted = 0.0f;
    // In the air speed and wanted stay 0, so the cycle holds still while intensity fades.
    if (const PlayerMotor* m = motor.Get(); m && m->grounded) {
        speed = glm::length(glm::vec2(m->velocity.x, m->velocity.z));
        if (m->moving && m->walkSpeed > 0.0f) wanted = speed / m->walkSpeed;
    }
    intensity += (wanted - intensity) * std::min(1.0f, settleSpeed * dt);
    // One cycle is a left and a right step: sideways once, up and down twice.
    constexpr float kTwoPi = 6.28318531f;
    // Walking at 4.5 m/s advances about 8.8 radians a second, some 1.4 cycles. Wrapping at eight
    // whole turns keeps both sines continuous and the float small.
    cycle = std::fmod(cycle + speed * stepsPerMetre * kTwoPi * 0.5f * dt, kTwoPi * 8.0f);
    const float s1 = std::sin(cycle), s2 = std::sin(2.0f * cycle);
    camPosAnim = glm::vec2(s1, s2) * intensity;
    camAngleAnim = glm::vec3(s1 * 0.5f, s2, s1) * intensity;
}

}  // namespace framework
