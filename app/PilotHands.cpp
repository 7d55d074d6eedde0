/*
 * Presses a button at once and keeps its name, so that Release, called before the next turn's
 * taps, lets go of just those and forgets them.
 */
#include "app/PilotHands.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace app {

void PilotHands::Tap(engine::World& world, const std::string& button) {
    if (auto* input = world.System<engine::Input>()) input->SetButton(button, true);
    tapped_.push_back(button);
}

void PilotHands::Release(engine::World& world) {
    if (auto* input = world.System<engine::Input>()) {
        for (const auto& name : tapped_) input->SetButton(name, false);
    }
    tapped_.clear();
}

}  // namespace app
