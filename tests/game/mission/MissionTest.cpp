/*
 * Runs missions through a GameSession, from the building of a level to its clear or fail screen
 * and the scene after it. Kills and pickups lower counters, the counters decide the objective
 * flags, and the manager ends the mission after a delay that the tests cross by stepping time.
 * Progress is checked in the settings store and the rest in the world or in the static members of
 * Constants. Those statics belong to no session, so tests that skip the usual menus set them
 * before the scene or screen that needs them.
 */
#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/UiImage.h"
#include "framework/player/PlayerMotor.h"
#include "framework/services/MinimapMarker.h"
#include "framework/weapons/PlayerWeaponSet.h"
#include "framework/weapons/WeaponHandler.h"
#include "game/core/Constants.h"
#include "game/mission/GameManager.h"
#include "game/mission/PickupItem.h"
#include "tests/game/support/GameSession.h"

using game::Constants;
using game_test::GameSession;

namespace {

// True means that the objective already counts as met. The case table and Objectives() fill the
// fields by position, so their order must stay the same in all three places.
struct Flags {
    bool enemies, targets, pickups, hostages;
};

// Returns a copy, so objectives met later do not change a result already taken.
Flags Objectives() {
    return {Constants::allEnemiesDead, Constants::allTargetsDestroyed,
            Constants::allPickupsCollected, Constants::allHostagesSaved};
}

}  // namespace

TEST(Mission, EachChapterPresetsTheObjectivesItDoesNotUse) {
    struct Case {
        int mission;
        Flags preset;
    };
    // Enemies are never preset; chapter 4 presets pickups for mission 16 only.
    for (const Case& c :
         {Case{1, {false, true, true, true}}, Case{7, {false, true, true, false}},
          Case{12, {false, false, true, true}}, Case{16, {false, true, true, false}},
          Case{18, {false, true, false, false}}}) {
        SCOPED_TRACE(c.mission);
        GameSession game;
        // Here 19 goes with missions up to 20, as 4 goes with mission 5 further down.
        game.Store().SetInt("UnlockedLevels", 19);
        game.PlayMission(c.mission);
        // Five missions make a chapter, and the division drops the remainder: mission 7 gives 6 /
        // 5 + 1 = 2, mission 16 gives 15 / 5 + 1 = 4.
        EXPECT_EQ(Constants::chapterToLoad, (c.mission - 1) / 5 + 1);
        const Flags f = Objectives();
        EXPECT_EQ(f.enemies, c.preset.enemies);
        EXPECT_EQ(f.targets, c.preset.targets);
        EXPECT_EQ(f.pickups, c.preset.pickups);
        EXPECT_EQ(f.hostages, c.preset.hostages);
        // The counts are of the level the manager built.
        EXPECT_EQ(Constants::enemiesLeft, game.CountTagged("Flesh"));
        // An empty level would pass the comparison above as 0 == 0, so the count must also be
        // positive.
        EXPECT_GT(Constants::enemiesLeft, 0);
        EXPECT_EQ(Constants::targetsToDestroy, game.CountTagged("Explodeable"));
        // A level without hostages makes no claim here about what hostagesLeft holds.
        if (game.CountTagged("npcMove") > 0) {
            EXPECT_EQ(Constants::hostagesLeft, game.CountTagged("npcMove"));
        }
        // Compares the whole array, which has its entry for mission n at index n - 1, not just the
        // entry of the mission played.
        EXPECT_EQ(Constants::pickableItems, Constants::kPickableItemsAtStart);
        EXPECT_TRUE(game.T().Captured().Contains("Level Created"));
    }
}

TEST(Mission, TheManagerBuildsTheChosenLevelAndPutsThePlayerAtItsSpawner) {
    GameSession game;
    game.Store().SetInt("UnlockedLevels", 19);
    game.PlayMission(14);
    EXPECT_NE(game.World().Find("Mission14"), nullptr);
    // Mission 14 has a truck, a rocket and a radar spawner: one target at each.
    EXPECT_EQ(game.CountTagged("Explodeable"), 3);
    // The spawners that ran leave their text in the captured log; the missing 25mm line shows that
    // this kind did not run.
    EXPECT_TRUE(game.T().Captured().Contains("spawning truck"));
    EXPECT_TRUE(game.T().Captured().Contains("Rocket Spawner"));
    EXPECT_FALSE(game.T().Captured().Contains("25mm Spawner"));
    engine::SceneObject* spawner = game.World().FindWithTag("PlayerSpawner");
    engine::SceneObject* player = game.World().FindWithTag("Player");
    // Both are dereferenced below, so a missing one has to end the test here.
    ASSERT_TRUE(spawner && player);
    EXPECT_LT(glm::distance(player->transform.Position(), spawner->transform.Position()), 0.1f);
    EXPECT_TRUE(game.World().Find("Environment") != nullptr) << "shown before the first frame";
}

TEST(Mission, AChapterOneMissionClearsOnItsLastKillWithOneClearScreenThreeAndAHalfSecondsLater) {
    GameSession game;
    game.PlayMission(1);
    const int enemies = Constants::enemiesLeft;
    ASSERT_GE(enemies, 3);
    // Leaves exactly one enemy. The 4 s that follow are longer than the 3.5 s delay, so a clear
    // started too early would show up.
    for (int i = 0; i < enemies - 1; ++i) game.KillEnemy();
    game.Seconds(4.0);
    EXPECT_EQ(game.CountTagged("ClearMenu"), 0) << "one enemy is still alive";

    game.KillEnemy();
    EXPECT_TRUE(Constants::allEnemiesDead);
    // The checks stand just before and after each step of the ending. Counted from the last kill
    // they fall at 1.9 s and 2.1 s around the removal of the player, then at 3.4 s and 3.7 s
    // around the clear screen.
    game.Seconds(1.9);
    EXPECT_TRUE(game.World().FindWithTag("Player") != nullptr);
    game.Seconds(0.2);  // 2 s: the player and the camera rig go, the loading panel shows
    EXPECT_EQ(game.World().FindWithTag("Player"), nullptr);
    EXPECT_EQ(game.World().FindWithTag("MainCamera"), nullptr);
    EXPECT_TRUE(game.Shown("MissionCanvas/LoadingPanel"));
    EXPECT_TRUE(Constants::isLevelClear);
    game::GameManager::ReportTo(game.World());  // later reports start nothing again
    game.Seconds(1.3);
    EXPECT_EQ(game.CountTagged("ClearMenu"), 0);
    game.Seconds(0.3);  // 2 + 1.5 s
    EXPECT_EQ(game.CountTagged("ClearMenu"), 1);
    EXPECT_FALSE(game.Shown("MissionCanvas/LoadingPanel"));
    game::GameManager::ReportTo(game.World());
    // Longer than a whole ending of 3.5 s, so a second one started by the report above would have
    // opened its screen by now.
    game.Seconds(4.0);
    EXPECT_EQ(game.CountTagged("ClearMenu"), 1);

    // The clear screen of a first clear of mission 1 on a fresh install.
    EXPECT_EQ(game.Text("BonusCash"), "400");
    // The fresh store begins with 3000, and the reward of 400 is added to it.
    EXPECT_EQ(game.Store().GetInt("TotalCash"), 3400);
    EXPECT_EQ(game.Store().GetInt("UnlockedLevels"), 1);
    EXPECT_EQ(game.Store().GetInt("CurrentLevel"), 2);
    // The log holds the values from before the unlock, 1 and 0, while the store already holds 2
    // and 1.
    EXPECT_TRUE(game.T().Captured().Contains("Current Level  1"));
    EXPECT_TRUE(game.T().Captured().Contains("Unlockedd Level  0"));
}

TEST(Mission, TheClearScreenUnlocksOnlyAfterTheNewestMissionAndPaysInMissionModeOnly) {
    // The first four fields are the state before the screen opens, the others what it must leave.
    // Both stored levels go up by one where current is unlocked + 1, as 2 and 3 become 3 and 4;
    // with 3 and 1 they stay. The rewards in the table fit 350 + 50 for each mission number, so
    // mission 12 pays 950. The survival row still unlocks, it only pays nothing.
    struct Case {
        int unlocked, current, mission, sceneToLoad;
        int unlockedAfter, currentAfter, paid;
        const char* bonusText;
    };
    for (const Case& c :
         {Case{0, 1, 1, 1, 1, 2, 400, "400"},  // first clear of mission 1
          Case{3, 1, 1, 1, 3, 1, 400, "400"},  // mission 1 again: pays, unlocks nothing
          Case{2, 3, 3, 1, 3, 4, 500, "500"},  // the newest mission, 3
          Case{11, 12, 12, 1, 12, 13, 950, "950"},
          Case{0, 1, 1, 2, 1, 2, 0, "0"}}) {  // survival: no reward
        SCOPED_TRACE(c.mission);
        GameSession game;
        game.Store().SetInt("UnlockedLevels", c.unlocked);
        game.Store().SetInt("CurrentLevel", c.current);
        game.Store().SetInt("TotalCash", 1000);
        // No mission is played here. The screen takes the mode and the mission from these statics,
        // so they have to be set before it is created.
        Constants::sceneToLoad = c.sceneToLoad;
        Constants::selectedLevel = c.mission;
        game.World().Instantiate("Menus/LevelClearMenu");
        // The screen pays and unlocks once it gets a frame, not while it is being created.
        game.Frames(2);
        EXPECT_EQ(game.Store().GetInt("UnlockedLevels"), c.unlockedAfter);
        EXPECT_EQ(game.Store().GetInt("CurrentLevel"), c.currentAfter);
        EXPECT_EQ(game.Store().GetInt("TotalCash"), 1000 + c.paid);
        EXPECT_EQ(game.Text("BonusCash"), c.bonusText);
    }
}

TEST(Mission, NextPlaysTheFollowingMissionAndTheMenuSceneThenOpensTheModeMenu) {
    GameSession game;
    game.Store().SetInt("UnlockedLevels", 4);
    game.PlayMission(5);
    while (game.CountTagged("Flesh") > 0) game.KillEnemy();
    // The limit of 5 s leaves room for the 3.5 s between the last kill and the screen.
    ASSERT_TRUE(game.T().StepUntil([&] { return game.CountTagged("ClearMenu") == 1; }, 5.0));
    ASSERT_TRUE(game.Press("ClearNextButton"));
    EXPECT_TRUE(Constants::firstTime);
    EXPECT_EQ(Constants::sceneToLoad, 1);
    // Going from 5 to 6 also crosses into the next chapter: (6 - 1) / 5 + 1 = 2. Next has to
    // update both values before the scene is built.
    EXPECT_EQ(Constants::selectedLevel, 6);
    EXPECT_EQ(Constants::chapterToLoad, 2);
    ASSERT_TRUE(game.T().StepUntil([&] { return game.World().Find("Mission06") != nullptr; }, 2.0));
    // The level object can be found before the objective flags are settled, so two more frames
    // pass before they are read.
    game.Frames(2);
    EXPECT_FALSE(Constants::allHostagesSaved) << "chapter 2 needs its hostages";
    EXPECT_EQ(game.Store().GetInt("CurrentLevel"), 6) << "moved on by the unlock, not by Next";

    // Back in the menu scene without a clear or fail screen's Menu, start-up opens the mode menu.
    game.World().LoadScene("MainMenu");
    game.Frames(3);
    EXPECT_EQ(game.CountTagged("ModeMenu"), 1);
    EXPECT_EQ(game.CountTagged("MainMenu"), 0);
}

TEST(Mission, MenuOnTheClearScreenReturnsToTheMainMenuAfterItsLoadingPanel) {
    GameSession game;
    // Set to true first, so that the false checked below can only come from the Menu button.
    Constants::firstTime = true;
    game.PlayMission(1);
    while (game.CountTagged("Flesh") > 0) game.KillEnemy();
    ASSERT_TRUE(game.T().StepUntil([&] { return game.CountTagged("ClearMenu") == 1; }, 5.0));
    ASSERT_TRUE(game.Press("ClearMenuButton"));
    EXPECT_FALSE(Constants::firstTime);
    EXPECT_EQ(Constants::sceneToLoad, 0);
    EXPECT_TRUE(game.Shown("LevelClearMenu/LoadingPanel"));
    // The scene must still be the old one at 1.9 s and has to change within the next second, which
    // places the change behind the loading panel.
    game.Seconds(1.9);
    EXPECT_EQ(game.World().ActiveScene().name, "Chapters");
    ASSERT_TRUE(
        game.T().StepUntil([&] { return game.World().ActiveScene().name == "MainMenu"; }, 1.0));
    game.Frames(3);
    EXPECT_EQ(game.CountTagged("MainMenu"), 1);
    // The 3000 of a fresh store plus 400 for mission 1, now read from the main menu's own text.
    EXPECT_EQ(game.Text("TotalCash"), "3400");
}

TEST(Mission, TheLastMissionsClearScreenHasNoNext) {
    GameSession game;
    Constants::sceneToLoad = 1;
    // Mission 20 has no mission after it, so Next is hidden while Restart stays. Its reward is 350
    // + 20 * 50 = 1350.
    Constants::selectedLevel = 20;
    game.World().Instantiate("Menus/LevelClearMenu");
    game.Frames(2);
    EXPECT_FALSE(game.Shown("ClearNextButton"));
    EXPECT_TRUE(game.Shown("ClearRestartButton"));
    EXPECT_EQ(game.Text("BonusCash"), "1350");
}

TEST(Mission, RestartRebuildsTheSameMissionAndClearingItAgainPaysAgain) {
    GameSession game;
    game.PlayMission(1);
    // Kept from the first build, because the counter has reached zero by the time of the restart.
    const int enemies = Constants::enemiesLeft;
    while (game.CountTagged("Flesh") > 0) game.KillEnemy();
    ASSERT_TRUE(game.T().StepUntil([&] { return game.CountTagged("ClearMenu") == 1; }, 5.0));
    ASSERT_TRUE(game.Press("ClearRestartButton"));
    // No frame is stepped after the press, so the button itself has to remove the screen.
    EXPECT_EQ(game.CountTagged("ClearMenu"), 0);
    // All enemies are dead at this point, so the full count can only return with a rebuilt level.
    ASSERT_TRUE(game.T().StepUntil([&] { return game.CountTagged("Flesh") == enemies; }, 1.0));
    game.Frames(2);
    EXPECT_NE(game.World().Find("Mission01"), nullptr);
    EXPECT_EQ(Constants::enemiesLeft, enemies);
    EXPECT_FALSE(Constants::allEnemiesDead);
    while (game.CountTagged("Flesh") > 0) game.KillEnemy();
    ASSERT_TRUE(game.T().StepUntil([&] { return game.CountTagged("ClearMenu") == 1; }, 5.0));
    game.Frames(1);  // the clear screen's first frame
    // 3000 at the start and 400 for each of the two clears.
    EXPECT_EQ(game.Store().GetInt("TotalCash"), 3800);
    // The unlock compares the stored keys, not the mission played: the first clear moved
    // "CurrentLevel" on to 2, so the replay unlocks once more.
    EXPECT_EQ(game.Store().GetInt("UnlockedLevels"), 2);
    EXPECT_EQ(game.Store().GetInt("CurrentLevel"), 3);
}

TEST(Mission, AFailedMissionOpensTheFailScreenWhoseRestartAndMenuWork) {
    GameSession game;
    game.PlayMission(1);
    game::GameManager::Instance->FailMenu();
    game::GameManager::Instance->FailMenu();  // a second death opens no second screen
    EXPECT_TRUE(Constants::isGameOver);
    EXPECT_EQ(game.World().FindWithTag("Player"), nullptr) << "removed at once";
    EXPECT_EQ(game.World().FindWithTag("gun"), nullptr);
    // The fail screen has the same 3.5 s delay as the clear screen: it is absent at 3.4 s and open
    // at 3.6 s.
    game.Seconds(3.4);
    EXPECT_EQ(game.CountTagged("FailedMenu"), 0);
    game.Seconds(0.2);
    ASSERT_EQ(game.CountTagged("FailedMenu"), 1);
    // Time enough for a second delay of 3.5 s, had the repeated call started one.
    game.Seconds(4.0);
    ASSERT_EQ(game.CountTagged("FailedMenu"), 1);

    ASSERT_TRUE(game.Press("FailRestartButton"));
    ASSERT_TRUE(
        game.T().StepUntil([&] { return game.World().FindWithTag("Player") != nullptr; }, 1.0));
    game.Frames(2);
    EXPECT_NE(game.World().Find("Mission01"), nullptr);

    // This works only if the restart has cleared the ended state; otherwise the call would be
    // ignored like the repeated one above.
    game::GameManager::Instance->FailMenu();
    ASSERT_TRUE(game.T().StepUntil([&] { return game.CountTagged("FailedMenu") == 1; }, 5.0));
    // Set to true first, so that the false below shows the work of the fail screen's Menu button.
    Constants::firstTime = true;
    ASSERT_TRUE(game.Press("FailMenuButton"));
    EXPECT_FALSE(Constants::firstTime);
    ASSERT_TRUE(game.T().StepUntil([&] { return game.CountTagged("MainMenu") == 1; }, 4.0));
}

TEST(Mission, AMissionEndsOnceWhicheverOfItsClearAndFailComesFirst) {
    // The player falls in the wait after the last kill: the clear stands.
    {
        // Each half has its own block, so the first session is gone before the second one starts
        // and sets up the shared statics again.
        GameSession game;
        game.PlayMission(1);
        while (Constants::enemiesLeft > 0) game.KillEnemy();
        // One second in, the clear is decided but the player is still there, as he is removed only
        // after 2 s.
        game.Seconds(1.0);
        game::GameManager::Instance->FailMenu();
        // Covers the 3.5 s delay of either ending, so both screens would be open by now if both
        // endings had run.
        game.Seconds(8.0);
        EXPECT_EQ(game.CountTagged("ClearMenu"), 1);
        EXPECT_EQ(game.CountTagged("FailedMenu"), 0);
        EXPECT_FALSE(Constants::isGameOver);
    }
    // The last enemy falls after the player did: the fail stands.
    {
        GameSession game;
        game.PlayMission(1);
        while (Constants::enemiesLeft > 1) game.KillEnemy();
        game::GameManager::Instance->FailMenu();
        // This kill brings the enemies to zero, which would clear the mission if it had not
        // already failed.
        game.KillEnemy();
        game.Seconds(8.0);
        EXPECT_EQ(game.CountTagged("ClearMenu"), 0);
        EXPECT_EQ(game.CountTagged("FailedMenu"), 1);
        // Without a clear screen nothing is unlocked.
        EXPECT_EQ(game.Store().GetInt("UnlockedLevels"), 0);
    }
}

TEST(Mission, CollectiblesCountTowardTheMissionsPickupsAndEveryAttemptStartsFull) {
    GameSession game;
    game.Store().SetInt("UnlockedLevels", 19);
    game.PlayMission(18);
    // The index is the mission number less one, so mission 18 is at 17.
    ASSERT_EQ(Constants::pickableItems[17], 2);
    auto pickups = game.World().FindObjectsOfType<game::PickupItem>();
    ASSERT_EQ(pickups.size(), 2u);
    pickups[0]->PickUp();
    EXPECT_EQ(Constants::pickableItems[17], 1);
    EXPECT_FALSE(Constants::allPickupsCollected);
    pickups[1]->PickUp();
    // The item still exists here because no frame has passed since its first pickup. Counting it
    // again would take the entry below zero.
    pickups[1]->PickUp();  // taken once only
    EXPECT_EQ(Constants::pickableItems[17], 0);
    EXPECT_TRUE(Constants::allPickupsCollected);
    EXPECT_TRUE(game.T().Captured().Contains("OBjective Pickups Complete"));
    // Picked up items are removed during this frame, so the pointers in pickups must not be used
    // after it.
    game.Frames(1);
    EXPECT_TRUE(game.World().FindObjectsOfType<game::PickupItem>().empty()) << "picked up items go";

    game::GameManager::Instance->FailMenu();
    ASSERT_TRUE(game.T().StepUntil([&] { return game.CountTagged("FailedMenu") == 1; }, 5.0));
    ASSERT_TRUE(game.Press("FailRestartButton"));
    ASSERT_TRUE(game.T().StepUntil([&] { return game.World().Find("Mission18") != nullptr; }, 1.0));
    game.Frames(2);
    // The entry was down to zero in the failed attempt; the restart has to fill it again, and the
    // flag has to fall with it.
    EXPECT_EQ(Constants::pickableItems[17], 2);
    EXPECT_FALSE(Constants::allPickupsCollected);
}

TEST(Mission, OnlyTheThreeCollectibleNamesCount) {
    // The whole name has to match, letter for letter and with its "(Clone)" ending. The spelling
    // "Birefcase" is the one that counts, and "File" alone does not.
    EXPECT_TRUE(game::PickupItem::IsCollectible("Birefcase Silver(Clone)"));
    EXPECT_TRUE(game::PickupItem::IsCollectible("File(Clone)"));
    EXPECT_TRUE(game::PickupItem::IsCollectible("Newspaper(Clone)"));
    EXPECT_FALSE(game::PickupItem::IsCollectible("Briefcase Silver(Clone)"));
    EXPECT_FALSE(game::PickupItem::IsCollectible("File"));
    EXPECT_FALSE(game::PickupItem::IsCollectible("Medikit(Clone)"));
}

TEST(Mission, TheHudPictureFollowsTheWeaponInHand) {
    GameSession game;
    // A HUD picture that the mission scene finds when it is built.
    engine::UiImage* picture = nullptr;
    game.T().Build([&](engine::World& w) {
        engine::SceneObject& hud = w.CreateObject("WeaponPicture");
        hud.SetTag("WeaponImage");
        picture = &hud.AddComponent<engine::UiImage>();
        // Keeps the object through the scene loads below. Without this, the picture pointer would
        // outlive its component.
        w.DontDestroyOnLoad(&hud);
    });
    ASSERT_TRUE(game.Press("PlayButton"));
    ASSERT_TRUE(game.Press("ArmoryPlayButton"));  // the mode menu hands over the pictures
    game.Store().SetInt("PrimaryWeaponIndex", 0);
    // Zero means no weapon in hand, the case that falls back to gun 11.
    Constants::currentWeapon = 0;
    Constants::sceneToLoad = 1;
    Constants::selectedLevel = 1;
    Constants::chapterToLoad = 1;
    game.World().LoadScene("Chapters");
    game.Frames(3);
    EXPECT_EQ(picture->GetSprite(), Constants::gunsImagesArray[10])
        << "no weapon yet: gun 11's picture";
    Constants::currentWeapon = 4;
    game::GameManager::Instance->UpdateGunStatus();
    // Weapon n has its picture at index n - 1, so weapon 4 shows entry 3 and the fallback gun 11
    // shows entry 10.
    EXPECT_EQ(picture->GetSprite(), Constants::gunsImagesArray[3]);
    Constants::currentWeapon = 12;  // the grenade has no picture
    game::GameManager::Instance->UpdateGunStatus();
    EXPECT_FALSE(picture->GetSprite().IsSet());
}

TEST(Mission, TheStoredLoadoutIsWhatThePlayerCarries) {
    GameSession game;
    // Enough cash to buy gun 5, which is then put in the secondary slot beside gun 1.
    game.Store().SetInt("TotalCash", 100000);
    ASSERT_TRUE(game.Press("PlayButton"));
    ASSERT_TRUE(game.Press("ArmoryGun5Button"));
    ASSERT_TRUE(game.Press("ArmoryBuyButton"));
    ASSERT_TRUE(game.Press("ArmorySecondaryButton"));
    game.Store().SetInt("TotalGranades", 3);
    // Straight on from the armory: a new visit would clear the secondary again.
    game.PlayMissionFromArmory(1);

    auto* weapons = game.World().FindObjectOfType<framework::PlayerWeaponSet>();
    ASSERT_NE(weapons, nullptr);
    EXPECT_EQ(weapons->firstWeapon, 1);
    EXPECT_EQ(weapons->currentWeapon, 1) << "the primary is drawn";
    EXPECT_EQ(Constants::currentWeapon, 1);
    // Starts at 1 because 0 stands for no weapon, and stops before the grenade, which is checked
    // by its ammo instead. Only guns 1 and 5 may be owned.
    for (int index = 1; index < framework::PlayerWeaponSet::kGrenade; ++index) {
        EXPECT_EQ(weapons->HandlerAt(index)->haveWeapon, index == 1 || index == 5) << index;
    }
    // The stored number of grenades becomes the ammo of the grenade slot.
    EXPECT_EQ(weapons->HandlerAt(framework::PlayerWeaponSet::kGrenade)->ammo, 3);
}

TEST(Mission, ThePlayerCollectsAnItemByWalkingIntoItAndItLeavesTheMinimap) {
    GameSession game;
    game.Store().SetInt("UnlockedLevels", 19);
    game.PlayMission(17);
    auto pickups = game.World().FindObjectsOfType<game::PickupItem>();
    ASSERT_EQ(pickups.size(), 1u);
    auto* marker = pickups[0]->Object().GetComponent<framework::MinimapMarker>();
    ASSERT_TRUE(marker && marker->Shown());
    // A handle tests false once its object is destroyed, so it can still be asked after the
    // pickup, when a plain pointer would dangle.
    engine::Handle<engine::SceneObject> item(&pickups[0]->Object());
    auto* motor = game.World().FindWithTag("Player")->GetComponent<framework::PlayerMotor>();
    // Puts the player right on the item. The pickup then comes from the contact during the next
    // frames, not from a direct call to PickUp().
    motor->Teleport(item->transform.Position(), 0.0f);
    game.Frames(5);
    EXPECT_FALSE(item) << "collected and removed";
    EXPECT_EQ(Constants::pickableItems[16], 0);
    EXPECT_TRUE(Constants::allPickupsCollected);
}
