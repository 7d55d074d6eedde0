#pragma once
// VahicleSelectionListenerSky: one button of the vehicle screen of the alternative menu
// family ("Menu/VahicleSelectionSky", root tagged "VahicleSelection"). No part of the game
// opens that screen: it is there only where a scene is built with it in place. The button's
// object name says what it does: "play" opens "Menu/LevelSelectionSky" (after letting go
// of what nothing uses any more), "back" the game-mode screen, any other name nothing.
// No sound. Hook: Start (binds the click).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace game {

class VahicleSelectionListenerSky : public engine::Component {
public:
    std::vector<engine::Handle<engine::SceneObject>> BikeArray;  // editor; nothing uses it

    void Start() override;

private:
    void OnClick(const std::string& name);
};

}  // namespace game
