/*
 * Opens store pages for two configured games and closes the panel. Both open operations build the
 * page address from a game id in the build settings, and do nothing beyond the click sound when
 * the application system is absent.
 */
#include "game/frontend/MoreGamesListner.h"

#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "game/core/AudioManager.h"
#include "game/core/SoundNames.h"

namespace game {

void MoreGamesListner::OpenQuendaleGame() {
    AudioManager::PlaySound(SoundNames::ButtonClick);
    if (auto* app = GetWorld().System<engine::Application>())
        app->OpenUrl(app->StorePageUrl(app->Settings().quendaleGameId));
}

void MoreGamesListner::OpenBrannochGame() {
    AudioManager::PlaySound(SoundNames::ButtonClick);
    if (auto* app = GetWorld().System<engine::Application>())
        app->OpenUrl(app->StorePageUrl(app->Settings().brannochGameId));
}

void MoreGamesListner::CloseMoreGames() {
    GetWorld().Destroy(&Object());
}

}  // namespace game
