#include "game/frontend/VahicleSelectionListenerSky.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace game {

void VahicleSelectionListenerSky::Start() {
    if (auto* button = Object().GetComponent<engine::Button>())
        button->onClick.Add([this] { OnClick(Object().Name()); });
}

void VahicleSelectionListenerSky::OnClick(const std::string& name) {
    engine::World& world = GetWorld();
    if (name == "play") {
        world.Destroy(world.FindWithTag("VahicleSelection"));
        // Unused resources go with the scene objects that held them: shared assets are
        // freed when their last holder is, so there is nothing more to unload here.
        world.Instantiate("Menu/LevelSelectionSky");
    } else if (name == "back") {
        world.Destroy(world.FindWithTag("VahicleSelection"));
        world.Instantiate("Menu/GameModeSelection");
    }
}

}  // namespace game
