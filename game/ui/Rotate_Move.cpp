/*
 * Each frame turns the object before moving it, so a drift in its own axes follows the new
 * heading.
 */
#include "game/ui/Rotate_Move.h"

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"

namespace game {

void Rotate_Move::Update() {
    const float dt = Time().DeltaTime();
    GetTransform().Rotate(glm::vec3(TurnX, TurnY, TurnZ) * dt, World);
    GetTransform().Translate(glm::vec3(MoveX, MoveY, MoveZ) * dt, World);
}

}  // namespace game
