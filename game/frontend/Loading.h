#pragma once
// Loading: the loading template's component ("Menus/Loading"). Before its first frame it
// loads the scene whose build index is Constants::sceneToLoad, replacing the current
// scene (Restart buttons and the story start use it).
#include "engine/core/Component.h"

namespace game {

class Loading : public engine::Component {
public:
    void Start() override;
};

}  // namespace game
