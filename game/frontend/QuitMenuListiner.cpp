#include "game/frontend/QuitMenuListiner.h"

#include "engine/core/World.h"
#include "engine/platform/Application.h"

namespace game {

void QuitMenuListiner::Yes() {
    if (auto* app = GetWorld().System<engine::Application>()) {
        app->Quit();
    } else {
        GetWorld().RequestQuit();
    }
}

void QuitMenuListiner::No() {
    GetWorld().Destroy(&Object());
}

}  // namespace game
