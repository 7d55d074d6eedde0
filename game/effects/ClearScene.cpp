/*
 * Remembers whether the pointer is over the object and, on a release there, destroys the world's
 * tagged objects.
 */
#include "game/effects/ClearScene.h"

#include "engine/core/World.h"

namespace game {

void ClearScene::OnPointerEnter(const engine::PointerEvent&) {
    over_ = true;
}

void ClearScene::OnPointerExit(const engine::PointerEvent&) {
    over_ = false;
}

void ClearScene::OnPointerUp(const engine::PointerEvent&) {
    // Leaving the collider before letting go cancels the clearing, since the exit has reset over_.
    if (over_) RemoveOldObjects();
}

void ClearScene::RemoveOldObjects() {
    engine::World& world = GetWorld();
    for (const char* tag : {"box", "shrapnel"}) {
        for (engine::SceneObject* object : world.FindAllWithTag(tag)) world.Destroy(object);
    }
}

}  // namespace game
