#include "game/npc/EnemyCharacterController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

void EnemyCharacterController::DropGun() {
    engine::SceneObject* gun = gunObj.Get();
    if (!gun) return;
    // Read before hiding: the pose is where the gun was held.
    const glm::vec3 position = gun->transform.Position();
    const glm::quat rotation = gun->transform.Rotation();
    gun->SetActive(false);
    if (gunItem.empty()) {
        engine::Log::Warn("soldier {}: no gun item to drop", Object().Path());
        return;
    }
    gunInst = GetWorld().Instantiate(gunItem, position, rotation);
}

}  // namespace game
