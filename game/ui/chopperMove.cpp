/*
 * Each frame moves the object along the straight line to its target, or places it exactly there
 * when the step would reach it.
 */
#include "game/ui/chopperMove.h"

#include <glm/geometric.hpp>

#include "engine/core/Clock.h"

namespace game {

void chopperMove::Update() {
    const engine::SceneObject* target = MoveTowards.Get();
    if (!target) return;
    const glm::vec3 from = GetTransform().Position();
    const glm::vec3 to = target->transform.Position();
    const glm::vec3 way = to - from;
    const float length = glm::length(way);
    const float step = moveSpeed * Time().DeltaTime();
    // With 10 units to go and a step of 2, way is scaled by 0.2. The zero test prevents a division
    // by zero when a negative speed makes step negative.
    GetTransform().SetPosition(length <= step || length == 0.0f ? to
                                                                : from + way * (step / length));
}

}  // namespace game
