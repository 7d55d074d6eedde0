/*
 * Gives the fail screen its two ways out: Restart swaps it for the loading screen and leaves the
 * shared constants alone, while Menu sets them for scene 0.
 */
#include "game/mission/LevelFailMenuScript.h"

#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "game/core/Constants.h"
#include "game/mission/SceneLoads.h"

namespace game {

void LevelFailMenuScript::Restart() {
    GetWorld().Destroy(GetWorld().FindWithTag("FailedMenu"));
    GetWorld().Instantiate("Menus/Loading");
}

void LevelFailMenuScript::Menu() {
    StartRoutine(SceneLoads::MenuBehindPanel(*this, loadingPanel, kMenuLoadingSeconds));
    Constants::sceneToLoad = 0;
    Constants::firstTime = false;
}

}  // namespace game
