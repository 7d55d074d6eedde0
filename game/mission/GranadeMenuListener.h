#pragma once
// GranadeMenuListener: the grenade shop ("Menus/GranadePanel", root tagged "GranadeMenu"),
// opened from the HUD, the pause menu and the armory. Its three buy buttons pass a price:
// 2500 buys 1 grenade, 4000 buys 2, 5000 buys 3. A purchase raises the stored grenades and
// lowers the stored cash, loads the grenades into the grenade weapon the player carries,
// and refreshes the screen behind: the HUD's grenade button in a play scene, the armory's
// texts in the menu scene.
//
// Hooks: Start (time stops, the texts, the grenade weapon found through the main camera's
// CameraControl in a play scene, or through playerObjRef's PlayerVitals in the menu scene).
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/mission/ConsumableShop.h"

namespace framework {
class PlayerWeaponSet;
class WeaponHandler;
}  // namespace framework

namespace game {

class GranadeMenuListener : public ConsumableShop {
public:
    static constexpr PriceTable kPrices = {{{2500, 1}, {4000, 2}, {5000, 3}}};

    // First the player's weapon holder, then the grenade weapon's object.
    engine::Handle<engine::SceneObject> weaponObj;
    engine::Handle<framework::WeaponHandler> WeaponHandlerComponent;
    // Editor value kept when no weapon holder is found.
    engine::Handle<framework::PlayerWeaponSet> PlayerWeaponSetComponent;
    engine::Handle<engine::SceneObject> playerObjRef;  // editor: the player in the menu scene
    engine::Handle<engine::Text> granadesTotal;        // editor: the stored grenades

    void Start() override;

    // --- bound to the panel's buttons ---
    void BuyGranades(int money);
    void HideGranadeMenu();

private:
    void Deliver(int count, int money) override;
    void RefreshBehind() override;
};

}  // namespace game
