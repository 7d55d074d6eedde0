/*
 * Works out, on each trigger step, the point of the line between the two markers at the climber's
 * own height, and hands it to PlayerMovement with the direction and facing. Direction and rotation
 * are taken once in Start, while the marker positions are read anew on each step.
 */
#include "game/player/LadderFps.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "framework/lightweight/PlayerMovement.h"

namespace game {

void LadderFps::Start() {
    myrotation = GetTransform().Rotation();
    if (!ladderTop || !ladderBottom) {
        engine::Log::Warn("LadderFps on {}: a marker is missing; nobody climbs it",
                          Object().Path());
        // The direction stays straight up here; OnTriggerStay tests both markers again before
        // using them.
        return;
    }
    const glm::vec3 span = ladderTop->transform.Position() - ladderBottom->transform.Position();
    // Markers at the same spot keep the default upward direction, since normalizing a zero vector
    // would divide by zero.
    if (glm::length(span) > 1e-6f) direction = glm::normalize(span);
}

void LadderFps::OnTriggerStay(engine::Collider& other) {
    engine::SceneObject& climber = other.Object();
    if (!climber.CompareTag("Player")) return;
    auto* movement = climber.GetComponent<framework::PlayerMovement>();
    if (!movement || !ladderTop || !ladderBottom) return;
    ControllerY = climber.transform.Position().y;
    const glm::vec3 top = ladderTop->transform.Position();
    const glm::vec3 bottom = ladderBottom->transform.Position();
    delta = top - bottom;
    lengthDiagonal = std::fabs(std::sqrt(delta.x * delta.x + delta.z * delta.z));
    if (lengthDiagonal != 0.0f && std::fabs(top.y - bottom.y) > 1e-6f) {
        // With bottom (0, 0, 0), top (2, 4, 0) and the climber at height 1, lengthB is 2 * 1/4 =
        // 0.5, so wantedX is 0.5. Nothing clamps the ratio: at height 5 wantedX is 2.5.
        lengthB = lengthDiagonal * ((ControllerY - bottom.y) / (top.y - bottom.y));
        wantedZ = bottom.z + (top.z - bottom.z) * (lengthB / lengthDiagonal);
        wantedX = bottom.x + (top.x - bottom.x) * (lengthB / lengthDiagonal);
    } else {
        // Upright, or (a content mistake) markers level with each other: at the bottom.
        wantedZ = bottom.z;
        wantedX = bottom.x;
    }
    wantedLadderposition = glm::vec3(wantedX, ControllerY, wantedZ);
    movement->climbDirection = direction;
    movement->climbing = true;
    movement->ladderPosition = wantedLadderposition;
    movement->ladderForward = -GetTransform().Forward();
    movement->ladderRotation = myrotation;
}

void LadderFps::OnTriggerExit(engine::Collider& other) {
    engine::SceneObject& climber = other.Object();
    if (!climber.CompareTag("Player")) return;
    if (auto* movement = climber.GetComponent<framework::PlayerMovement>())
        movement->climbing = false;
}

}  // namespace game
