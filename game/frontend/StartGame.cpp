/*
 * Clears what an earlier mission may leave behind, the scene number and a stopped clock, before
 * Constants::firstTime picks the menu to instantiate.
 */
#include "game/frontend/StartGame.h"

#include "engine/core/World.h"
#include "game/core/AudioManager.h"
#include "game/core/Constants.h"
#include "game/core/SoundNames.h"

namespace game {

void StartGame::Start() {
    Constants::sceneToLoad = 0;
    AudioManager::PlaySound(SoundNames::MainMenu);
    GetWorld().clock.SetTimeScale(1.0f);
    GetWorld().Instantiate(Constants::firstTime ? "Menus/ModeSelectionMenu" : "Menus/MainMenu");
}

}  // namespace game
