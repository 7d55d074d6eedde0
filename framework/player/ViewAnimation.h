#pragma once
// ViewAnimation: the walk cycle of the view, on the camera rig. While the player moves on
// the ground it runs a step cycle at a rate that follows the speed and writes the
// camera's position and angle animation values (each about -1..1); standing still they
// settle back to 0. The camera multiplies them with ViewBob's amounts; ViewBob drives the
// gun with the same cycle, so view and gun step together.
//
// Hooks: Start (finds the motor), Update (advance the cycle).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace framework {

class PlayerMotor;

class ViewAnimation : public engine::Component {
public:
    float stepsPerMetre = 0.62f;  // step cycles per metre walked (about 1.6 m a stride pair)
    float settleSpeed = 6.0f;     // back to rest when stopping, 1/s

    // Written every frame.
    glm::vec2 camPosAnim{0.0f};    // x sideways, y up
    glm::vec3 camAngleAnim{0.0f};  // x yaw, y pitch, z roll
    float cycle = 0.0f;            // radians of the step cycle
    float intensity = 0.0f;        // 0 still .. 1 walking .. more when sprinting

    engine::Handle<PlayerMotor> motor;  // set by the template, else found at Start

    void Start() override;
    void Update() override;
};

}  // namespace framework
