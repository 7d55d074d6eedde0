#include "game/npc/EnemyDeathStep.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/npc/TacticalAgent.h"
#include "framework/services/MinimapMarker.h"
#include "game/core/Constants.h"
#include "game/mission/GameManager.h"
#include "game/npc/EnemyCharacterController.h"
#include "game/survival/MyWaveManager.h"

namespace game {

namespace {

constexpr int kPlayersSide = 1;  // the faction of the player's friends

}  // namespace

void EnemyDeathStep::Run(framework::TacticalAgent& soldier) {
    engine::SceneObject& object = soldier.Object();
    // Every enemy soldier, however it is tagged; one on the player's side is none of this.
    if (soldier.factionNum == kPlayersSide) return;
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
    if (Constants::sceneToLoad == 2) {
        if (MyWaveManager* waves = MyWaveManager::Instance.Get()) waves->CheckEnemiesStatus();
    }

    if (auto* drop = object.GetComponent<EnemyCharacterController>()) drop->DropGun();
    if (auto* marker = object.GetComponent<framework::MinimapMarker>()) marker->RemoveMarker(false);
}

}  // namespace game
