#pragma once
// Rotate_Move: spins and drifts an object at constant rates, every frame: the turn rates
// (degrees a second) as Euler angles, then the drift (units a second), in world axes when
// World is set, else in the object's own. Rates follow game time, so it stops with it.
// Hook: Update.
#include "engine/core/Component.h"

namespace game {

class Rotate_Move : public engine::Component {
public:
    // Editor, all of them.
    float TurnX = 0.0f, TurnY = 0.0f, TurnZ = 0.0f;
    float MoveX = 0.0f, MoveY = 0.0f, MoveZ = 0.0f;
    bool World = false;

    void Update() override;
};

}  // namespace game
