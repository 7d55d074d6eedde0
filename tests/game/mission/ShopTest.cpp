/*
 * Works the grenade and medikit shops through their buttons and menu listeners, opened from the
 * HUD, the pause menu and the armory. Shops prepares a mission with an empty stock and no
 * soldiers; a test sets the cash, opens a shop, buys or closes, and compares the settings store
 * with what the shop and the screen behind it show. An open shop stops the game clock while
 * Seconds goes on in real time, and closing it must give back the time scale of whatever lies
 * beneath.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "framework/weapons/PlayerWeaponSet.h"
#include "framework/weapons/WeaponHandler.h"
#include "game/core/Constants.h"
#include "game/mission/GranadeMenuListener.h"
#include "game/mission/HudMenuListener.h"
#include "game/mission/MedikitMenuListener.h"
#include "tests/game/support/GameSession.h"

using game_test::GameSession;

namespace {

// Mission 1 without its soldiers, the shops reached from the HUD.
struct Shops {
    // The stock is written before PlayMission so that the mission starts with none, which is why
    // the HUD offers its buy buttons and not its use buttons.
    Shops() {
        game.Store().SetInt("FirstGranade", 1);
        game.Store().SetInt("TotalGranades", 0);
        game.Store().SetInt("TotalMedikits", 0);
        game.PlayMission(1);
        for (engine::SceneObject* soldier : game.World().FindAllWithTag("Flesh"))
            game.World().Destroy(soldier);
        game.Seconds(0.5);
    }
    framework::WeaponHandler& GrenadeWeapon() {
        auto* weapons = game.World().FindObjectOfType<framework::PlayerWeaponSet>();
        return *weapons->HandlerAt(framework::PlayerWeaponSet::kGrenade);
    }
    float TimeScale() { return game.World().clock.TimeScale(); }

    GameSession game;
};

}  // namespace

// Each case builds a new Shops, so cash and stock do not carry over. A price has to pass two
// tests: a pack of that kind has it, and the cash is at least as much. Offering 3000 for grenades
// fails the first even with 9000 in hand; 2499 against 2500 fails the second.
TEST(Shops, OnlyTheSixPricesBuyAndOnlyWhenTheCashCoversThem) {
    struct Case {
        bool grenades;
        int cash;
        int price;
        int bought;  // what the store and the HUD count gain
        const char* message;
    };
    for (const Case& c : {
             Case{true, 4000, 4000, 2, "Payment Successfull"},  // exact cash: leaves 0
             Case{true, 2499, 2500, 0, "Not Enough Cash"},      // short by one
             Case{true, 9000, 3000, 0, nullptr},                // no grenade pack costs 3000
             Case{true, 5000, 5000, 3, "Payment Successfull"},
             Case{false, 1500, 1500, 1, "Payment Successfull"},
             Case{false, 2999, 3000, 0, "Not Enough Cash"},
             Case{false, 9000, 4000, 0, nullptr},
             Case{false, 2500, 2500, 2, "Payment Successfull"},
         }) {
        SCOPED_TRACE(std::string(c.grenades ? "grenades " : "medikits ") + std::to_string(c.price) +
                     " with " + std::to_string(c.cash));
        Shops s;
        const std::string item = c.grenades ? "Grenade" : "Medikit";
        s.game.Store().SetInt("TotalCash", c.cash);
        ASSERT_TRUE(s.game.Press("Buy" + item + "Button"));  // the HUD's, none left
        EXPECT_EQ(s.game.Text(item + "Cash"), std::to_string(c.cash));
        EXPECT_EQ(s.game.Text(item + "Total"), "0");
        // Read before buying, so the check below measures the gain and does not depend on what the
        // weapon held at the start.
        const int ammo = s.GrenadeWeapon().ammo;
        if (c.grenades) {
            // Calling the listener directly lets the table offer prices that no pack has.
            s.game.World().FindObjectOfType<game::GranadeMenuListener>()->BuyGranades(c.price);
        } else {
            s.game.World().FindObjectOfType<game::MedikitMenuListener>()->BuyMedikits(c.price);
        }
        s.game.Frames(1);

        // Only a completed purchase is charged: 4000 - 4000 leaves 0, while a refused 2499 stays
        // 2499.
        const int paid = c.bought > 0 ? c.price : 0;
        EXPECT_EQ(s.game.Store().GetInt("TotalCash"), c.cash - paid);
        EXPECT_EQ(s.game.Text(item + "Cash"), std::to_string(c.cash - paid));
        EXPECT_EQ(s.game.Store().GetInt(c.grenades ? "TotalGranades" : "TotalMedikits"), c.bought);
        EXPECT_EQ(s.game.Text(item + "Total"), std::to_string(c.bought));
        // Grenades go into the player's weapon as well as the store; medikits must leave its ammo
        // alone.
        EXPECT_EQ(s.GrenadeWeapon().ammo, ammo + (c.grenades ? c.bought : 0));
        if (c.message) {
            EXPECT_EQ(s.game.Text(item + "Dialog"), c.message);
        } else {
            EXPECT_FALSE(s.game.Shown(item + "Dialog")) << "nothing bought, nothing to report";
            EXPECT_TRUE(s.game.T().Captured().Contains("nothing sells for"));
        }
        // The HUD behind: its use button and count once some are owned.
        EXPECT_EQ(s.game.Shown("Use" + item + "Button"), c.bought > 0);
        if (c.bought > 0) {
            EXPECT_EQ(s.game.Text(item + "Count"), std::to_string(c.bought));
        }
    }
}

TEST(Shops, TwoPurchasesCloseTogetherShowOneMessageRestartedByTheSecond) {
    Shops s;
    s.game.Store().SetInt("TotalCash", 10000);
    ASSERT_TRUE(s.game.Press("BuyMedikitButton"));
    const double stopped = s.game.World().clock.GameTime();
    ASSERT_TRUE(s.game.Press("MedikitBuy1Button"));
    s.game.Seconds(1.0);  // real time: the game is stopped
    ASSERT_TRUE(s.game.Press("MedikitBuy1Button"));
    s.game.Seconds(1.0);
    EXPECT_EQ(s.game.Text("MedikitDialog"), "Payment Successfull") << "2 s after the first";
    EXPECT_EQ(s.game.World().FindObjectsOfType<game::MedikitMenuListener>().size(), 1u);
    s.game.Seconds(0.6);
    EXPECT_FALSE(s.game.Shown("MedikitDialog"));
    EXPECT_EQ(s.game.Store().GetInt("TotalMedikits"), 2);
    EXPECT_EQ(s.game.World().clock.GameTime(), stopped);
}

TEST(Shops, ClosingOverThePauseMenuKeepsTimeStoppedAndOverTheHudRunsIt) {
    struct Case {
        const char* from;  // the button that opens the shop
        bool overPause;
    };
    for (const Case& c : {Case{"BuyGrenadeButton", false}, Case{"PauseGrenadeShopButton", true},
                          Case{"BuyMedikitButton", false}, Case{"PauseMedikitShopButton", true}}) {
        SCOPED_TRACE(c.from);
        Shops s;
        if (c.overPause) {
            ASSERT_TRUE(s.game.Press("PauseButton"));
            s.game.Seconds(1.6);
        }
        ASSERT_TRUE(s.game.Press(c.from));
        EXPECT_EQ(s.TimeScale(), 0.0f);
        // The button's name tells which shop it opens, for HUD and pause buttons alike. The menu's
        // tag is spelled GranadeMenu, unlike the button names.
        const bool grenades = std::string(c.from).find("Grenade") != std::string::npos;
        ASSERT_TRUE(s.game.Press(grenades ? "GrenadeCloseButton" : "MedikitCloseButton"));
        EXPECT_EQ(s.game.CountTagged(grenades ? "GranadeMenu" : "MedikitMenu"), 0);
        EXPECT_EQ(s.TimeScale(), c.overPause ? 0.0f : 1.0f);
        EXPECT_EQ(s.game.CountTagged("PausedMenu"), c.overPause ? 1 : 0);
    }
}

TEST(Shops, TheArmorysShopsRefreshTheArmoryAfterTheModeMenuWasLeft) {
    GameSession game;
    game.Store().SetInt("TotalCash", 5000);
    game.Store().SetInt("TotalMedikits", 0);
    // To the campaign's chapters and all the way back: the mode menu chose a play scene.
    ASSERT_TRUE(game.Press("PlayButton"));
    ASSERT_TRUE(game.Press("ArmoryPlayButton"));
    ASSERT_TRUE(game.Press("MissionModeButton"));
    ASSERT_TRUE(game.Press("ModePlayButton"));
    // sceneToLoad is static and outlives the menus, so the value chosen here must be back at 0
    // before the armory is entered again.
    ASSERT_EQ(game::Constants::sceneToLoad, 1);
    ASSERT_TRUE(game.Press("ChaptersBackButton"));
    ASSERT_TRUE(game.Press("ModeBackButton"));
    EXPECT_EQ(game::Constants::sceneToLoad, 0);
    ASSERT_TRUE(game.Press("PlayButton"));

    ASSERT_TRUE(game.Press("MedikitShopButton"));
    ASSERT_TRUE(game.Press("MedikitBuy3Button"));
    // MedikitTotal is the shop's own label and TotalMedikits the armory's; one purchase has to
    // update both. Three medikits cost 3000, so the cash falls from 5000 to 2000.
    EXPECT_EQ(game.Text("MedikitTotal"), "3");
    EXPECT_EQ(game.Text("TotalMedikits"), "3") << "the armory behind";
    EXPECT_EQ(game.Text("TotalCash"), "2000");
    ASSERT_TRUE(game.Press("MedikitCloseButton"));
    EXPECT_EQ(game.World().clock.TimeScale(), 1.0f);
}
