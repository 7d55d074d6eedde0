/*
 * Passes the quit on to the application or removes the panel it sits on.
 */
#include "game/frontend/QuitMenuListiner.h"

#include "engine/core/World.h"
#include "engine/platform/Application.h"

namespace game {

void QuitMenuListiner::Yes() {
    engine::Application::Quit(GetWorld());
}

void QuitMenuListiner::No() {
    GetWorld().Destroy(&Object());
}

}  // namespace game
