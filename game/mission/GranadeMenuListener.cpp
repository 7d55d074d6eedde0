/*
 * Sells grenades and brings the stored totals, the carried weapon and the screen behind up to
 * date. Start finds the grenade weapon once, through a chain of handles that may each be empty.
 * BuyGranades passes the price and the price table to the base shop, Deliver books the purchase,
 * and RefreshBehind redraws what showed the old numbers. Without a grenade weapon the purchase is
 * still stored.
 */
#include "game/mission/GranadeMenuListener.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "framework/player/PlayerVitals.h"
#include "framework/weapons/PlayerWeaponSet.h"
#include "framework/weapons/WeaponHandler.h"
#include "game/armory/InventoryManager.h"
#include "game/core/Constants.h"
#include "game/core/ProgressKeys.h"
#include "game/core/ProgressStore.h"
#include "game/mission/HudMenuListener.h"
#include "game/player/CameraControl.h"

namespace game {

void GranadeMenuListener::Start() {
    ConsumableShop::Start();
    ShowCash();
    ShowStored(granadesTotal.Get(), ProgressKeys::TotalGranades);

    // The player's weapon holder: the camera knows it in a play scene; in the menu scene
    // only a player given to the panel does.
    if (Constants::sceneToLoad != 0) {
        engine::SceneObject* camera = GetWorld().FindWithTag("MainCamera");
        auto* control = camera ? camera->GetComponent<CameraControl>() : nullptr;
        weaponObj = control ? control->weaponObj : nullptr;
    } else {
        auto* vitals =
            playerObjRef ? playerObjRef->GetComponent<framework::PlayerVitals>() : nullptr;
        weaponObj = vitals ? vitals->weaponObj : nullptr;
    }
    if (engine::SceneObject* holder = weaponObj.Get()) {
        if (auto* weapons = holder->GetComponentInChildren<framework::PlayerWeaponSet>(true))
            PlayerWeaponSetComponent = weapons;
    }
    framework::PlayerWeaponSet* weapons = PlayerWeaponSetComponent.Get();
    const auto grenade = static_cast<std::size_t>(framework::PlayerWeaponSet::kGrenade);
    // From here weaponObj is the grenade's entry in weaponOrder, no longer the holder. A list too
    // short to reach kGrenade gives null, and the handler below is then null as well.
    weaponObj =
        weapons && grenade < weapons->weaponOrder.size() ? weapons->weaponOrder[grenade] : nullptr;
    WeaponHandlerComponent =
        weaponObj ? weaponObj->GetComponent<framework::WeaponHandler>() : nullptr;
}

void GranadeMenuListener::BuyGranades(int money) {
    Buy(money, kPrices);
}

// With count 2 and money 4000, a stored cash of 9000 becomes 5000 and 1 stored grenade becomes 3.
// The cash is not checked here, so the caller must know that it covers the price.
void GranadeMenuListener::Deliver(int count, int money) {
    engine::SettingsStore& store = ProgressStore::Of(*this);
    // The grenades are in hand at once, not only from the next scene on.
    if (framework::WeaponHandler* grenade = WeaponHandlerComponent.Get()) grenade->ammo += count;
    store.SetInt(ProgressKeys::TotalCash, store.GetInt(ProgressKeys::TotalCash, 0) - money);
    ShowCash();
    store.SetInt(ProgressKeys::TotalGranades, store.GetInt(ProgressKeys::TotalGranades, 0) + count);
    ShowStored(granadesTotal.Get(), ProgressKeys::TotalGranades);
}

void GranadeMenuListener::RefreshBehind() {
    // The HUD call carries no count, so the new total must be in the store before this runs.
    if (Constants::sceneToLoad != 0) {
        if (HudMenuListener* hud = HudMenuListener::Instance.Get())
            hud->BuyAndUpdateGranadesStatus();
        return;
    }
    ShowStored(granadesTotal.Get(), ProgressKeys::TotalGranades);
    if (InventoryManager* armory = InventoryManager::Instance.Get()) {
        ShowStored(armory->totalGranadesText.Get(), ProgressKeys::TotalGranades);
        armory->UpdateCashStatus();
    }
}

void GranadeMenuListener::HideGranadeMenu() {
    Close("GranadeMenu");
}

}  // namespace game
