/*
 * Hands control to the scene chosen beforehand in the shared state.
 */
#include "game/frontend/Loading.h"

#include "engine/core/World.h"
#include "game/core/Constants.h"

namespace game {

void Loading::Start() {
    GetWorld().LoadScene(Constants::sceneToLoad);
}

}  // namespace game
