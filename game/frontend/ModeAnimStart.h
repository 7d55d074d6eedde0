#pragma once
// ModeAnimStart: on a panel of the mode menu; each time the panel is enabled it rebinds
// the menu's animator (the one on the object tagged "ModeMenu"), so the menu's intro
// plays again from the start.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
}

namespace game {

class ModeAnimStart : public engine::Component {
public:
    engine::Handle<engine::Animator> anim;

    void OnEnable() override;
};

}  // namespace game
