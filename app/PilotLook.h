#pragma once
// PilotLook: how the autoplay pilots look: they turn the view through the look axes ("Look
// X", "Look Y"), as a thumb on the look area would, closing most of the gap to a point each
// frame but never faster than a thumb turns; and they see only what a line of sight shows.
#include <glm/vec3.hpp>

namespace engine {
class SceneObject;
class Transform;
class World;
}  // namespace engine

namespace framework {
class LookController;
}

namespace app {

class PilotLook {
public:
    // This frame's look axes toward `point` seen from `eye`; the errors before the turn
    // (degrees, yaw wrapped to -180..180) come back in yawError and pitchError.
    static void Toward(engine::World& world, const framework::LookController& look,
                       const engine::Transform& eye, glm::vec3 point, float maxTurnPerFrame,
                       float& yawError, float& pitchError);
    // Whether the line from `eye` to the chest of `target` (that high above its feet) meets
    // the target first; the player's own body is looked through.
    static bool InSight(engine::World& world, glm::vec3 eye, const engine::SceneObject& target,
                        float chestHeight);
    static float WrapDegrees(float degrees);
    // The heading (0 along +Z, 90 along +X) and the elevation of a direction, degrees.
    static float YawOf(glm::vec3 direction);
    static float PitchOf(glm::vec3 direction);
};

}  // namespace app
