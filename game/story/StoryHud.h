#pragma once
// StoryHud: the counters of the story's HUD, kept in step with the player's GunSelector
// every frame: the name of the weapon in hand, its rounds (hidden for a weapon without
// ammunition) and the grenades left. Its knife button
// takes the knife back in hand. The pause, the health bar and the message panel are the
// mission HUD's own components on the same canvas.
//
// Hooks: Start (finds the player's selector), Update (the counters).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace framework {
class GunSelector;
}

namespace game {

class StoryHud : public engine::Component {
public:
    engine::Handle<framework::GunSelector> selector;  // the player's, found when empty
    engine::Handle<engine::Text> weaponText;
    std::vector<std::string> weaponNames;  // by index in the selector's list
    engine::Handle<engine::SceneObject> ammoBox;
    engine::Handle<engine::Text> ammoText;
    engine::Handle<engine::Text> grenadeText;

    void Start() override;
    void Update() override;

    // Bound to the weapon buttons.
    void SelectWeapon(int index);
};

}  // namespace game
