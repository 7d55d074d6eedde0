#pragma once
// SandboxHud: the test range's own HUD: the health bar, the weapon in hand with its rounds
// ("24 / 60"), a reload note, the minimap and, in a window, a line of the desktop keys for
// the first seconds. The game has its own HUD; this one only reads the framework.
//
// Hooks: Update (the weapon text). The health bar follows PlayerHooks::onHealthChanged.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class SceneObject;
class Text;
class UiImage;
class World;
}  // namespace engine

namespace framework {
class PlayerWeaponSet;
}

namespace app {

class SandboxHud : public engine::Component {
public:
    engine::Handle<engine::UiImage> healthFill;
    engine::Handle<engine::Text> weaponText;
    engine::Handle<engine::Text> hintText;
    engine::Handle<framework::PlayerWeaponSet> weapons;
    float hintSeconds = 10.0f;

    void Update() override;
    void SetHealth(float hitPoints, float maxHitPoints);

    static SandboxHud& Build(engine::World& world);
};

}  // namespace app
