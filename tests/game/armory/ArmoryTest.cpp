/*
 * Works the armory screen through its buttons and checks the store keys, texts and visible objects
 * that follow. The Armory helper starts a session and enters from the main menu, so each test
 * begins with the pistol on show and 3000 cash. Purchases read the cash from the store, which lets
 * a test write an amount there while the screen is open. Two ways of counting meet here: the gun
 * table, the manager's Index and the per-gun keys such as PlayerLock0 start at 0, while the button
 * names, the Guns/Gun1 objects and the stored PrimaryWeaponIndex and SecondaryWeaponIndex start at
 * 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/guns/GunTable.h"
#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiQuery.h"
#include "game/armory/InventoryManager.h"
#include "tests/game/support/GameSession.h"

using game::InventoryManager;
using game_test::GameSession;

namespace {

struct Armory {
    GameSession game;
    // EXPECT is used because the ASSERT macros contain a return statement that a constructor does
    // not allow. A failed press is therefore reported, but the test still runs on.
    Armory() {
        EXPECT_TRUE(game.Press("PlayButton"));
        game.Frames(1);
    }
    // Looked up on each call and not kept, because leaving the armory and entering it again may
    // bring another manager.
    InventoryManager& Manager() { return *InventoryManager::Instance; }
    engine::SettingsStore& Store() { return game.Store(); }
    bool Pressable(const char* name) {
        return !engine::UiQuery::PressableButtons(game.World(), name).empty();
    }
    // Takes the index from 0 and presses the button numbered from 1: ShowGun(6) presses
    // ArmoryGun7Button.
    void ShowGun(int index) {
        ASSERT_TRUE(game.Press("ArmoryGun" + std::to_string(index + 1) + "Button"));
    }
    // The primary and the secondary button both show their chosen state with the manager's
    // primarySprite, so one comparison serves for both. A button that is not found counts as not
    // selected.
    bool ShowsSelected(const char* button) {
        auto buttons = engine::UiQuery::Objects(game.World(), button);
        return !buttons.empty() &&
               buttons.front()->GetComponent<engine::Button>()->TargetImage()->OverrideSprite() ==
                   Manager().primarySprite;
    }
};

}  // namespace

TEST(Armory, AFirstVisitOwnsThePistolMakesItPrimaryAndGivesOneGrenade) {
    Armory a;
    EXPECT_EQ(a.game.Text("TotalCash"), "3000") << "the main menu's seed, not the armory's 4000";
    EXPECT_EQ(a.Store().GetInt("PlayerLock0"), 1);
    // The default of 7 tells a stored 0 from a missing key, which would read as 7 and fail.
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(a.Store().GetInt("PlayerLock" + std::to_string(i), 7), 0) << i;
    EXPECT_FALSE(a.Store().HasKey("PlayerLock10")) << "the last gun's key stays missing";
    // The pistol is index 0 in the flag key below but 1 here, because this value counts from 1.
    EXPECT_EQ(a.Store().GetInt("PrimaryWeaponIndex"), 1);
    EXPECT_EQ(a.Store().GetInt("PrimaryWeapon0"), 1);
    EXPECT_EQ(a.Store().GetInt("FirsrtTimePistolPrimary"), 1);
    // -1 stands for no secondary gun.
    EXPECT_EQ(a.Store().GetInt("SecondaryWeaponIndex"), -1);
    EXPECT_EQ(a.Store().GetInt("TotalGranades"), 1);
    EXPECT_EQ(a.Store().GetInt("FirstGranade"), 1);
    EXPECT_EQ(a.Store().GetInt("SelectedPlayer", 7), 0);
    EXPECT_EQ(a.game.Text("TotalGranades"), "1");
    EXPECT_EQ(a.game.Text("TotalMedikits"), "0");
    EXPECT_EQ(a.game.Text("GunName"), "P-9 Sidearm");
    EXPECT_FALSE(a.game.Shown("ArmoryBuyButton"));
    EXPECT_TRUE(a.ShowsSelected("ArmoryPrimaryButton"));

    // Every other gun is locked: price, lock and buy button, and no loadout buttons.
    for (int i = 1; i < 11; ++i) {
        a.ShowGun(i);
        EXPECT_EQ(a.game.Text("GunPrice"), std::to_string(content::GunTable::Guns()[i].price)) << i;
        EXPECT_TRUE(a.game.Shown("LockImage")) << i;
        EXPECT_TRUE(a.game.Shown("ArmoryBuyButton")) << i;
        EXPECT_FALSE(a.Pressable("ArmoryPrimaryButton")) << i;
        EXPECT_FALSE(a.Pressable("ArmorySecondaryButton")) << i;
    }

    // A second visit keeps the gifts as they are and clears the secondary again.
    a.Store().SetInt("TotalGranades", 0);
    a.Store().SetInt("SecondaryWeaponIndex", 4);
    // Leaves by way of the mode menu and comes in again through the main menu, since the armory
    // sets up its keys on entry.
    ASSERT_TRUE(a.game.Press("ArmoryPlayButton"));
    ASSERT_TRUE(a.game.Press("ModeBackButton"));
    ASSERT_TRUE(a.game.Press("PlayButton"));
    EXPECT_EQ(a.Store().GetInt("TotalGranades"), 0);
    EXPECT_EQ(a.Store().GetInt("SecondaryWeaponIndex"), -1);
}

TEST(Armory, NextAndPreviousWrapAroundAndOnlyTheShownGunIsVisible) {
    Armory a;
    // Lists every visible gun, so two shown at once give "1 2 " and fail. The space after each
    // number keeps 1 followed by 1 apart from 11.
    auto shown = [&] {
        std::string visible;
        for (int n = 1; n <= 11; ++n) {
            if (a.game.Shown("Guns/Gun" + std::to_string(n))) visible += std::to_string(n) + " ";
        }
        return visible;
    };
    EXPECT_EQ(shown(), "1 ");
    // From index 0 the step back goes to 10, whose object is Gun11; the step forward from there
    // returns to 0.
    ASSERT_TRUE(a.game.Press("ArmoryPreviousButton"));
    EXPECT_EQ(a.Manager().Index, 10);
    EXPECT_EQ(shown(), "11 ");
    ASSERT_TRUE(a.game.Press("ArmoryNextButton"));
    EXPECT_EQ(a.Manager().Index, 0);
    EXPECT_EQ(shown(), "1 ");
    ASSERT_TRUE(a.game.Press("ArmoryNextButton"));
    EXPECT_EQ(shown(), "2 ");
    EXPECT_EQ(a.game.Text("GunName"), "Viper SMG");
}

TEST(Armory, TheStatBarsGrowFromEmptyToTheGunsValuesInOneSecondAfterEveryRefresh) {
    Armory a;
    a.ShowGun(6);
    const content::GunSpec& gun = content::GunTable::Guns()[6];
    a.game.Seconds(0.5);
    // Halfway through the one-second growth the bar stands at about half the gun's value. The
    // tolerance allows for time moving on in whole frames.
    EXPECT_NEAR(a.Manager().clipSizeBar->FillAmount(), gun.clipSizeFill * 0.5f, 0.05f);
    // Brings the total to 1.2 seconds, past the end of the growth, so the bars can be compared
    // with their exact final values.
    a.game.Seconds(0.7);
    EXPECT_FLOAT_EQ(a.Manager().clipSizeBar->FillAmount(), gun.clipSizeFill);
    EXPECT_FLOAT_EQ(a.Manager().damageBar->FillAmount(), gun.damageFill);
    EXPECT_FLOAT_EQ(a.Manager().fireRateBar->FillAmount(), gun.fireRateFill);
    EXPECT_FLOAT_EQ(a.Manager().reloadTimeBar->FillAmount(), gun.reloadTimeFill);
    // Showing another gun and coming back is a new refresh, so the full bar must start again near
    // empty, even for the same gun.
    a.ShowGun(0);
    a.ShowGun(6);
    EXPECT_LT(a.Manager().clipSizeBar->FillAmount(), 0.1f) << "restarted by the refresh";
}

TEST(Armory, BuyingNeedsTheStoredCashAndEqualCashIsEnough) {
    Armory a;
    const int price = content::GunTable::Guns()[1].price;
    a.ShowGun(1);
    // One less than the price is the nearest amount that must be refused, and the exact price
    // further down is the smallest that must do.
    a.Store().SetInt("TotalCash", price - 1);
    ASSERT_TRUE(a.game.Press("ArmoryBuyButton"));
    EXPECT_TRUE(a.game.Shown("DialoguePanel"));
    EXPECT_EQ(a.game.Text("DialoguePanel"), "Not Enough Money!");
    EXPECT_EQ(a.Store().GetInt("PlayerLock1"), 0);
    EXPECT_EQ(a.Store().GetInt("TotalCash"), price - 1);
    // Just past the three seconds that a message stays up.
    a.game.Seconds(3.1);
    EXPECT_FALSE(a.game.Shown("DialoguePanel"));

    // Cash the grenade panel or a video wrote since the armory opened counts.
    a.Store().SetInt("TotalCash", price);
    ASSERT_TRUE(a.game.Press("ArmoryBuyButton"));
    EXPECT_EQ(a.Store().GetInt("TotalCash"), 0);
    EXPECT_EQ(a.game.Text("TotalCash"), "0");
    EXPECT_EQ(a.Store().GetInt("PlayerLock1"), 1);
    EXPECT_EQ(a.game.Text("DialoguePanel"), "Purchased!");
    EXPECT_FALSE(a.game.Shown("ArmoryBuyButton"));
    EXPECT_FALSE(a.game.Shown("LockImage"));
    EXPECT_TRUE(a.Pressable("ArmoryPrimaryButton"));
}

// The first message comes at 0 s and would hide the panel at 3 s. The second comes at 2 s and must
// last until 5 s, so the panel is checked at 4 s, when it must be up, and at 5.1 s, when it must
// be gone.
TEST(Armory, ANewerMessageReplacesAnOlderOneForItsFullThreeSeconds) {
    Armory a;
    a.Store().SetInt("TotalCash", 100000);
    a.ShowGun(1);
    ASSERT_TRUE(a.game.Press("ArmoryBuyButton"));
    a.game.Seconds(2.0);
    a.ShowGun(2);
    ASSERT_TRUE(a.game.Press("ArmoryBuyButton"));
    a.game.Seconds(2.0);  // the first message would have hidden the panel by now
    EXPECT_TRUE(a.game.Shown("DialoguePanel"));
    a.game.Seconds(1.1);
    EXPECT_FALSE(a.game.Shown("DialoguePanel"));
}

TEST(Armory, OwnedGunsBecomePrimaryOrSecondaryAndThePrimaryFlagWins) {
    Armory a;
    a.Store().SetInt("TotalCash", 100000);
    a.ShowGun(3);
    ASSERT_TRUE(a.game.Press("ArmoryBuyButton"));
    ASSERT_TRUE(a.game.Press("ArmorySecondaryButton"));
    EXPECT_EQ(a.Store().GetInt("SecondaryWeapon3"), 1);
    // Gun 3 is stored as 4 here, since this index counts from 1 while the flag's key counts from
    // 0.
    EXPECT_EQ(a.Store().GetInt("SecondaryWeaponIndex"), 4);
    EXPECT_TRUE(a.ShowsSelected("ArmorySecondaryButton"));
    EXPECT_FALSE(a.ShowsSelected("ArmoryPrimaryButton"));

    // The primary pistol chosen as secondary too: it still shows as primary, and the
    // secondary index stays with the gun shown last as secondary.
    a.ShowGun(0);
    ASSERT_TRUE(a.game.Press("ArmorySecondaryButton"));
    EXPECT_EQ(a.Store().GetInt("SecondaryWeapon0"), 1);
    // The flag moves from gun 3 to the pistol although the index stays, so after this step the two
    // name different guns.
    EXPECT_EQ(a.Store().GetInt("SecondaryWeapon3"), 0);
    EXPECT_EQ(a.Store().GetInt("SecondaryWeaponIndex"), 4);
    EXPECT_TRUE(a.ShowsSelected("ArmoryPrimaryButton"));
    EXPECT_FALSE(a.ShowsSelected("ArmorySecondaryButton"));

    // Making another gun primary must clear the old gun's flag as well as set the new one, so that
    // a single gun holds it.
    a.ShowGun(3);
    ASSERT_TRUE(a.game.Press("ArmoryPrimaryButton"));
    EXPECT_EQ(a.Store().GetInt("PrimaryWeapon0"), 0);
    EXPECT_EQ(a.Store().GetInt("PrimaryWeapon3"), 1);
    EXPECT_EQ(a.Store().GetInt("PrimaryWeaponIndex"), 4);
}

TEST(Armory, BackReturnsToTheMainMenuAfterAMomentAndPlayOpensTheModeMenuAtOnce) {
    Armory a;
    ASSERT_TRUE(a.game.Press("ArmoryBackButton"));
    // The armory is still there right after the press; it closes a short time later, within the
    // 0.35 seconds waited next.
    EXPECT_EQ(a.game.CountTagged("InventoryMenu"), 1);
    a.game.Seconds(0.35);
    EXPECT_EQ(a.game.CountTagged("InventoryMenu"), 0);
    EXPECT_EQ(a.game.CountTagged("MainMenu"), 1);
    ASSERT_TRUE(a.game.Press("PlayButton"));
    ASSERT_TRUE(a.game.Press("ArmoryPlayButton"));
    // Checked with no wait in between, unlike the way back above.
    EXPECT_EQ(a.game.CountTagged("InventoryMenu"), 0);
    EXPECT_EQ(a.game.CountTagged("ModeMenu"), 1);
}

// The free-cash button asks for a rewarded video (see the ads tests); the armory's own
// operation of that name only says so.
TEST(Armory, AddCashWatchVideoOnlyShowsItsMessage) {
    Armory a;
    a.Manager().AddCashWatchVideo();
    a.game.Frames(1);
    EXPECT_EQ(a.game.Text("DialoguePanel"), "Watch to Get Cash");
    EXPECT_EQ(a.Store().GetInt("TotalCash"), 3000);
}

TEST(Armory, AGunIndexTheListLacksKeepsTheShownGunAndItsLoadout) {
    Armory a;
    // The list holds indexes 0 to 10, so 11 is the first one past its end and -1 the first one
    // before its start.
    for (int index : {11, -1}) {
        a.Manager().ShowGun(index);
        EXPECT_EQ(a.Manager().Index, 0) << index;
        EXPECT_TRUE(a.game.Shown("Guns/Gun1")) << index;
        EXPECT_EQ(a.game.Text("GunName"), "P-9 Sidearm") << index;
    }
    EXPECT_EQ(a.game.T().Captured().Count("no gun at index 11"), 1);
    // The loadout buttons act on the current index, so the key this press writes shows that the
    // refused index was not kept anywhere.
    ASSERT_TRUE(a.game.Press("ArmorySecondaryButton"));
    EXPECT_EQ(a.Store().GetInt("SecondaryWeapon0"), 1);
    EXPECT_FALSE(a.Store().HasKey("SecondaryWeapon11"));
    EXPECT_EQ(a.Store().GetInt("PrimaryWeaponIndex"), 1);
}

TEST(Armory, TheThumbnailsLightTheGunOnShowAndLockTheGunsStillToBuy) {
    Armory a;
    // A button that is not found gives -1 in each channel, a colour that a real button would not
    // have, and front() is never called on an empty list.
    auto color = [&](int number) {
        auto found = engine::UiQuery::Objects(a.game.World(),
                                              "ArmoryGun" + std::to_string(number) + "Button");
        return found.empty()
                   ? glm::vec4(-1.0f)
                   : found.front()->GetComponent<engine::Button>()->TargetImage()->Color();
    };
    // Looks for the Lock object under the thumbnail's button, which is shown while the gun is
    // still to be bought.
    auto locked = [&](int number) {
        return a.game.Shown("ArmoryGun" + std::to_string(number) + "Button/Lock");
    };
    a.ShowGun(2);
    a.game.Frames(1);
    // Colours are compared with each other and not with fixed values, so the palette can change.
    // Button 3 belongs to index 2, the gun on show. Button 1 is owned and button 5 is locked, yet
    // they match, so the colour tells only which gun is shown.
    EXPECT_NE(color(3), color(1));
    EXPECT_EQ(color(1), color(5));
    EXPECT_FALSE(locked(1)) << "the pistol is owned from the first run";
    EXPECT_TRUE(locked(3));
    a.Store().SetInt("TotalCash", content::GunTable::Guns()[2].price);
    ASSERT_TRUE(a.game.Press("ArmoryBuyButton"));
    a.game.Frames(1);
    EXPECT_FALSE(locked(3));
    EXPECT_TRUE(locked(4));
    a.ShowGun(3);
    a.game.Frames(1);
    // Gun 3 is owned now but no longer on show, so its thumbnail goes back to the plain colour and
    // the light moves to button 4.
    EXPECT_EQ(color(3), color(1));
    EXPECT_NE(color(4), color(1));
}
