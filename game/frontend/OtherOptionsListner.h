#pragma once
// OtherOptionsListner: the in-mission options panel ("Menus/OtherOptions", root tagged
// "OtherOptionsPanel") that the HUD's more-options button opens over the stopped game.
// Closing it plays "back", lets time run at normal speed and removes the panel.
#include "engine/core/Component.h"

namespace game {

class OtherOptionsListner : public engine::Component {
public:
    void CloseOtherOptions();
};

}  // namespace game
