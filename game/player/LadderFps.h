#pragma once
// LadderFps: a ladder: a trigger collider on its object and two marker objects at its lower
// and upper end, on the line a climber is held on. While the player's collider (tagged
// "Player") stays in the trigger, every physics step it tells the player's PlayerMovement it
// is climbing, along which direction, at which point of the ladder to hold it (the point of
// the line at the player's own height; past either end on the line's extension) and which way
// the ladder faces (its object's backward axis: the ladder's forward points out toward the
// climber). When the player leaves the trigger it switches climbing off. Other colliders
// change nothing.
//
// Hooks: Start (rotation and direction), OnTriggerStay, OnTriggerExit.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class SceneObject;
}

namespace game {

class LadderFps : public engine::Component {
public:
    glm::quat myrotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 direction{0.0f, 1.0f, 0.0f};
    engine::Handle<engine::SceneObject> ladderTop;     // editor
    engine::Handle<engine::SceneObject> ladderBottom;  // editor
    glm::vec3 wantedLadderposition{0.0f};
    float ControllerY = 0.0f;
    float lengthDiagonal = 0.0f;
    glm::vec3 delta{0.0f};
    float lengthB = 0.0f;
    float wantedZ = 0.0f;
    float wantedX = 0.0f;

    void Start() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
