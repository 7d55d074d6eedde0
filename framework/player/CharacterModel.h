#pragma once
// CharacterModel: the player's visible body ("Player Character Model"), as far as the
// camera is concerned: the camera stamps the time it came back from third person into the
// head, so a body that shows itself differently from behind can switch its look at that
// moment. Optional; the camera is handed one from outside.
//
// No hooks: a record, written by the camera.
#include "engine/core/Component.h"

namespace framework {

class CharacterModel : public engine::Component {
public:
    double thirdPersonSwitchTime = -100.0;  // game seconds of the last return to first person
};

}  // namespace framework
