#include "game/npc/EnemyDeathStep.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/npc/TacticalAgent.h"
#include "framework/services/MinimapMarker.h"
#include "game/core/Constants.h"
#include "game/mission/GameManager.h"
#include "game/npc/EnemyCharacterController.h"

namespace game {

void EnemyDeathStep::Run(framework::TacticalAgent& soldier) {
    engine::SceneObject& object = soldier.Object();
    // The enemies are the soldiers counted at the start ("Flesh"); a friendly one's death
    // is none of this.
    if (!object.CompareTag("Flesh")) return;
    object.SendMessage("OnAIDeath");

    if (Constants::sceneToLoad == 1) {
        Constants::enemiesLeft -= 1;
        engine::Log::Info("ENEMIES LEFT  {}", Constants::enemiesLeft);
        // Exactly 0: a count a rescue already took below 0 completes nothing here.
        if (Constants::enemiesLeft == 0) {
            engine::Log::Info("OBjective Enemies Complete");
            Constants::allEnemiesDead = true;
            GameManager::ReportTo(object.GetWorld());
        }
    }
    // Survival (sceneToLoad 2) tells its wave manager here; survival has none yet.

    if (auto* drop = object.GetComponent<EnemyCharacterController>()) drop->DropGun();
    if (auto* marker = object.GetComponent<framework::MinimapMarker>()) marker->RemoveMarker(false);
}

}  // namespace game
