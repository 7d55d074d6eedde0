/*
 * Supplies the medikit side of a shop built on a shared base class: the price table, what a
 * purchase does to the store, and which screen behind needs new numbers.
 */
#include "game/mission/MedikitMenuListener.h"

#include "engine/core/World.h"
#include "game/armory/InventoryManager.h"
#include "game/core/Constants.h"
#include "game/core/ProgressKeys.h"
#include "game/core/ProgressStore.h"
#include "game/mission/HudMenuListener.h"

namespace game {

void MedikitMenuListener::Start() {
    ConsumableShop::Start();
    ShowCash();
    ShowStored(medikitsTotal.Get(), ProgressKeys::TotalMedikits);
}

void MedikitMenuListener::BuyMedikits(int money) {
    Buy(money, kPrices);
}

void MedikitMenuListener::Deliver(int count, int money) {
    engine::SettingsStore& store = ProgressStore::Of(*this);
    // Paying 2500 for 2 medikits turns 1 medikit and 4000 cash into 3 and 1500; the cash is not
    // compared with the price here, so that has to be settled before the call.
    store.SetInt(ProgressKeys::TotalMedikits, store.GetInt(ProgressKeys::TotalMedikits, 0) + count);
    store.SetInt(ProgressKeys::TotalCash, store.GetInt(ProgressKeys::TotalCash, 0) - money);
    ShowCash();
    ShowStored(medikitsTotal.Get(), ProgressKeys::TotalMedikits);
}

void MedikitMenuListener::RefreshBehind() {
    if (Constants::sceneToLoad != 0) {
        if (HudMenuListener* hud = HudMenuListener::Instance.Get())
            hud->BuyAndUpdateMedikitStatus();
        // A play scene stops here even without a HUD instance, so the armory is touched only when
        // sceneToLoad is 0.
        return;
    }
    ShowStored(medikitsTotal.Get(), ProgressKeys::TotalMedikits);
    if (InventoryManager* armory = InventoryManager::Instance.Get()) {
        ShowStored(armory->totalMedikitsText.Get(), ProgressKeys::TotalMedikits);
        armory->UpdateCashStatus();
    }
}

void MedikitMenuListener::HideMedikitMenu() {
    Close("MedikitMenu");
}

}  // namespace game
