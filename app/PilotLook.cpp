/*
 * Turns a wanted aim point into look-axis values, and tests lines of sight with a physics ray.
 * Toward measures the yaw and pitch between the eye's forward and the point, then writes a limited
 * share of them to the axes, so calling it each frame closes the gap. Nothing is kept between
 * calls.
 */
#include "app/PilotLook.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/player/LookController.h"

namespace app {

bool PilotLook::InSight(engine::World& world, glm::vec3 eye, const engine::SceneObject& target,
                        float chestHeight) {
    auto* physics = world.System<engine::PhysicsWorld>();
    if (!physics) return false;
    const glm::vec3 chest = target.transform.Position() + glm::vec3(0.0f, chestHeight, 0.0f);
    const glm::vec3 d = chest - eye;
    const float distance = glm::length(d);
    // The eye is at the chest: there is no direction to divide out, so it counts as seen.
    if (distance < 1e-3f) return true;
    constexpr engine::LayerMask kPlayerLayer = engine::Layers::Bit(11);
    // The ray runs half a metre past the chest point, so a surface a little behind it is still
    // met; a ray that meets nothing counts as unseen.
    auto hit = physics->Raycast(eye, d / distance, distance + 0.5f,
                                engine::Layers::kDefaultRaycast & ~kPlayerLayer,
                                engine::QueryTriggers::Ignore);
    return hit && hit->object && (hit->object == &target || hit->object->IsDescendantOf(target));
}

float PilotLook::WrapDegrees(float a) {
    while (a > 180.0f) a -= 360.0f;
    while (a < -180.0f) a += 360.0f;
    return a;
}

float PilotLook::YawOf(glm::vec3 d) {
    return glm::degrees(std::atan2(d.x, d.z));
}

float PilotLook::PitchOf(glm::vec3 d) {
    return glm::degrees(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)));
}

void PilotLook::Toward(engine::World& world, const framework::LookController& look,
                       const engine::Transform& eye, glm::vec3 point, float maxTurnPerFrame,
                       float& yawError, float& pitchError) {
    const glm::vec3 want = point - eye.Position();
    const glm::vec3 have = eye.Forward();
    // From a heading of 170 to one of -170 the plain difference is -340; wrapped it is 20, the
    // short way round.
    yawError = WrapDegrees(YawOf(want) - YawOf(have));
    pitchError = PitchOf(want) - PitchOf(have);
    // The player's tuning counts (an inverted look would send the bot the wrong way).
    const float perUnitX = look.DegreesPerUnit().x;
    const float perUnitY = look.DegreesPerUnit().y;
    // Close most of the gap each frame, no faster than a thumb would.
    const float turnX = std::clamp(yawError * 0.6f, -maxTurnPerFrame, maxTurnPerFrame);
    // With a limit of 6, an error of 5 turns 3 degrees, and one of 30, asking for 18, turns 6.
    const float turnY = std::clamp(pitchError * 0.6f, -maxTurnPerFrame, maxTurnPerFrame);
    if (auto* input = world.System<engine::Input>()) {
        // An axis tuned to 0 degrees per unit is written as 0, which avoids dividing by it.
        input->SetAxis("Look X", perUnitX != 0.0f ? turnX / perUnitX : 0.0f);
        input->SetAxis("Look Y", perUnitY != 0.0f ? turnY / perUnitY : 0.0f);
    }
}

}  // namespace app
