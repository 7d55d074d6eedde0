/*
 * Filters trigger contacts down to the player and passes them to the story's manager, which
 * decides whether they count.
 */
#include "game/story/StoryGoal.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/story/StoryManager.h"

namespace game {

void StoryGoal::OnTriggerEnter(engine::Collider& other) {
    Reached(other);
}

void StoryGoal::OnTriggerStay(engine::Collider& other) {
    if (kind == Kind::Extraction) Reached(other);
}

void StoryGoal::Reached(engine::Collider& other) {
    if (!other.Object().CompareTag("Player")) return;
    StoryManager* manager = StoryManager::Find(GetWorld());
    if (!manager) return;
    if (kind == Kind::Intel) {
        manager->TakeIntel();
        // Hidden only after a manager was found; without one the early return leaves the object in
        // place for another contact.
        Object().SetActive(false);
        return;
    }
    manager->Extract();
}

}  // namespace game
