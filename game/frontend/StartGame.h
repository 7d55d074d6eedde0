#pragma once
// StartGame: the menu scene's start-up. Before its first frame it marks the menus as the
// mode being played, starts the menu music, lifts any pause, and opens the first screen:
// the mode menu when the last mission's Next asked for it (Constants::firstTime), else
// the main menu.
#include "engine/core/Component.h"

namespace game {

class StartGame : public engine::Component {
public:
    void Start() override;
};

}  // namespace game
