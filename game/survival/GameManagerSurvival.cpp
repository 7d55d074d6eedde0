/*
 * Sets up a survival run and ends it on the player's death. OnCreate activates the player before
 * OnEnable looks it up by tag and equips it, and Start then prepares the screen and counters.
 * FailMenu removes the player and leaves the timed steps to Fail.
 */
#include "game/survival/GameManagerSurvival.h"

#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "game/core/Constants.h"

namespace game {

void GameManagerSurvival::OnCreate() {
    if (playerObj) playerObj->SetActive(true);
    FindWeaponImage();
}

void GameManagerSurvival::OnEnable() {
    Player = GetWorld().FindWithTag("Player");
    EquipLoadout();
}

void GameManagerSurvival::Start() {
    Instance = this;
    FitScreen();
    if (Environment) Environment->SetActive(true);
    hudMenu = GetWorld().FindWithTag("HudMenu");
    // No stored primary gun (0) has no picture: the image shows none, as on a switch.
    UpdateGunStatus();
    CountObjectives();
}

void GameManagerSurvival::FailMenu() {
    // A repeated report of the death stops here, so only one fail screen opens.
    if (failing_) return;
    failing_ = true;
    Constants::isGameOver = true;
    RemovePlayer();
    StartRoutine("Fail", Fail());
}

engine::Routine GameManagerSurvival::Fail() {
    HideEveryThing();
    DestroyCameraRig();
    if (loadingPanel) loadingPanel->SetActive(true);
    co_await engine::Wait::Seconds(kLoadingPanelSeconds);
    if (loadingPanel) loadingPanel->SetActive(false);
    GetWorld().Instantiate("Menus/LevelFailMenu");
}

}  // namespace game
