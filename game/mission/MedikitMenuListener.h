#pragma once
// MedikitMenuListener: the medikit shop ("Menus/MedikitPanel", root tagged "MedikitMenu"),
// opened from the HUD, the pause menu and the armory. Its three buy buttons pass a price:
// 1500 buys 1 medikit, 2500 buys 2, 3000 buys 3. A purchase raises the stored medikits and
// lowers the stored cash, then refreshes the screen behind: the HUD's medikit button in a
// play scene, the armory's texts in the menu scene.
//
// Hooks: Start (time stops, the texts).
#include "engine/core/Handle.h"
#include "game/mission/ConsumableShop.h"

namespace game {

class MedikitMenuListener : public ConsumableShop {
public:
    static constexpr PriceTable kPrices = {{{1500, 1}, {2500, 2}, {3000, 3}}};

    engine::Handle<engine::Text> medikitsTotal;  // editor: the stored medikits

    void Start() override;

    // --- bound to the panel's buttons ---
    void BuyMedikits(int money);
    void HideMedikitMenu();

private:
    void Deliver(int count, int money) override;
    void RefreshBehind() override;
};

}  // namespace game
