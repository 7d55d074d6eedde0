/*
 * Registers the panel and resets the selected mode to 1.
 */
#include "game/frontend/ModeDescription.h"

namespace game {

void ModeDescription::OnCreate() {
    Instance = this;
    Constants::selectedMode = 1;
}

}  // namespace game
