/*
 * Ends the pause along with the panel that covered it. The time scale is world-wide, so it has to
 * be restored here or the mission would stay stopped after the panel is gone.
 */
#include "game/frontend/OtherOptionsListner.h"

#include "engine/core/World.h"
#include "game/core/AudioManager.h"
#include "game/core/SoundNames.h"

namespace game {

void OtherOptionsListner::CloseOtherOptions() {
    AudioManager::PlaySound(SoundNames::Back);
    GetWorld().clock.SetTimeScale(1.0f);
    GetWorld().Destroy(GetWorld().FindWithTag("OtherOptionsPanel"));
}

}  // namespace game
