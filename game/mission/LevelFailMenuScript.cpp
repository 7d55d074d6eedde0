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
    StartRoutine(LoadMenuAfterPanel());
    Constants::sceneToLoad = 0;
    Constants::firstTime = false;
}

engine::Routine LevelFailMenuScript::LoadMenuAfterPanel() {
    if (loadingPanel) loadingPanel->SetActive(true);
    co_await engine::Wait::Seconds(kMenuLoadingSeconds);
    if (loadingPanel) loadingPanel->SetActive(false);
    SceneLoads::LoadBehindLoader(*this, "MainMenu");
}

}  // namespace game
