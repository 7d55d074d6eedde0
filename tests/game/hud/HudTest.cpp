/*
 * Plays mission 1 in a full game session and checks the HUD from the outside: buttons are pressed
 * by name, texts and visibility are read back, and the store and the static game state are
 * compared. Most tests enter through QuietMission, which fills the store, starts the mission and
 * clears the soldiers; after that a test acts, moves the game on by seconds or frames, and looks
 * again. HudMenuListener::Instance, GameManager::Instance and the statics of Constants belong to
 * the running game, so they are touched only once a mission is up. Waits sit just before and just
 * after an expected moment, to pin a delay from both sides.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/UiImage.h"
#include "framework/damage/DamageReceiver.h"
#include "framework/npc/NpcVitals.h"
#include "framework/player/PlayerVitals.h"
#include "framework/weapons/PlayerWeaponSet.h"
#include "framework/weapons/WeaponHandler.h"
#include "game/core/Constants.h"
#include "game/mission/GameManager.h"
#include "game/mission/HudMenuListener.h"
#include "tests/game/support/GameSession.h"

using game::Constants;
using game::HudMenuListener;

namespace {

// Mission 1 with the soldiers taken out of it, so nobody but the test hurts the player.
struct QuietMission {
    // The counts go into the store before the mission starts, so the HUD comes up already showing
    // them. With a count of 0 it comes up with the Buy button in place of the Use button, which
    // several tests depend on.
    void Enter(int medikits, int grenades) {
        game.Store().SetInt("FirstGranade", 1);  // no first-visit grenade from the armory
        game.Store().SetInt("TotalMedikits", medikits);
        game.Store().SetInt("TotalGranades", grenades);
        game.PlayMission(1);
        // This takes out the objects that carry the tag at this moment. A soldier created later
        // would stay and could hurt the player, which would upset the exact health values below.
        for (engine::SceneObject* soldier : game.World().FindAllWithTag("Flesh"))
            game.World().Destroy(soldier);
        game.Seconds(0.5);  // the loading screen goes
    }

    framework::PlayerVitals& Vitals() {
        auto* vitals = game.World().FindObjectOfType<framework::PlayerVitals>();
        EXPECT_NE(vitals, nullptr);
        return *vitals;
    }
    // EXPECT_NE notes a missing bar but lets the test go on, so the null case needs its own
    // answer. -1 lies outside the 0 to 1 of a fill and fails whatever comparison follows.
    float HealthFill() {
        engine::SceneObject* bar = game.World().Find("HealthBar");
        EXPECT_NE(bar, nullptr);
        return bar ? bar->GetComponent<engine::UiImage>()->FillAmount() : -1.0f;
    }
    // Shown means here that the search by tag finds the HUD. The pause tests rely on a hidden HUD
    // dropping out of that search and coming back after ShowEveryThing.
    bool HudShown() { return game.World().FindWithTag("HudMenu") != nullptr; }
    // A stand-in for a screen of the later menus, tagged like the real one.
    void StandIn(const std::string& path, const std::string& tag) {
        // A screen that is already registered wins, so the same test runs against the real menu
        // once there is one.
        if (game.World().templates.Has(path)) return;
        // The builder is kept and runs later, when the game opens the path. It therefore holds its
        // own copy of the tag: a reference would point at an argument that is gone by then.
        game.World().templates.Register(
            path, [tag](engine::World& w, engine::SceneObject* parent) -> engine::SceneObject& {
                engine::SceneObject& root = w.CreateObject(tag, parent);
                root.SetTag(tag);
                return root;
            });
    }

    game_test::GameSession game;
};

// The mission helper is a plain struct apart from the gtest fixture, so that HudPanels can build
// several missions inside one test.
class Hud : public ::testing::Test, public QuietMission {};

}  // namespace

// The count drops with the press and the health rises later, so the two are checked at different
// times. Two presses before the first heal also show that a second use neither cancels nor
// restarts the first.
TEST_F(Hud, AMedikitIsCountedOffAtOnceAndHealsThirtyOneAndAQuarterSecondsLater) {
    Enter(2, 0);
    EXPECT_EQ(game.Text("MedikitCount"), "2");
    Vitals().ApplyDamage(60.0f);
    ASSERT_TRUE(game.Press("UseMedikitButton"));
    EXPECT_EQ(game.Store().GetInt("TotalMedikits"), 1);
    EXPECT_EQ(game.Text("MedikitCount"), "1");
    ASSERT_TRUE(game.Press("UseMedikitButton"));  // the last one: the shop's button instead
    EXPECT_EQ(game.Store().GetInt("TotalMedikits"), 0);
    EXPECT_FALSE(game.Shown("UseMedikitButton"));
    EXPECT_TRUE(game.Shown("BuyMedikitButton"));

    // The presses were two frames apart; each heal comes 1.25 s after its own press.
    game.Seconds(1.2);
    // 100 - 60 = 40, and 1.2 s is still short of the 1.25 s a heal takes, so neither medikit has
    // worked yet.
    EXPECT_FLOAT_EQ(Vitals().hitPoints, 40.0f);
    EXPECT_FALSE(game.Shown("HealEffect"));
    // Now 1.3 s after the second press, both heals are in: 40 + 30 + 30 = 100.
    game.Seconds(0.1);
    EXPECT_FLOAT_EQ(Vitals().hitPoints, 100.0f) << "two routines side by side, 30 each";
    EXPECT_TRUE(game.Shown("HealEffect"));
    // The effect came on about 1.25 s after the presses and must be gone by 2.4 s.
    game.Seconds(1.1);
    EXPECT_FALSE(game.Shown("HealEffect"));
    EXPECT_FLOAT_EQ(HealthFill(), 1.0f);

    // None left: the use does nothing.
    HudMenuListener::Instance->ConsumeAndUpdateMedikitStatus();
    EXPECT_EQ(game.Store().GetInt("TotalMedikits"), 0);
}

TEST_F(Hud, TheHealthBarShowsTheShareOfTheFullHealth) {
    Enter(0, 0);
    EXPECT_FLOAT_EQ(HealthFill(), 1.0f);
    Vitals().ApplyDamage(60.0f);
    game.Frames(1);
    // A hit of 60 leaves 40 of 100, a fill of 0.4.
    EXPECT_NEAR(HealthFill(), 0.4f, 1e-5f);

    // Hidden, the bar still hears every hit: shown again, it shows the health of now.
    engine::SceneObject* hud = game.World().FindWithTag("HudMenu");
    ASSERT_TRUE(hud);
    // The pointer was taken while the HUD was active, because a hidden one is not expected to turn
    // up in a search by tag.
    hud->SetActive(false);
    Vitals().ApplyDamage(20.0f);
    game.Frames(1);
    hud->SetActive(true);
    game.Frames(1);
    // The second hit fell while the HUD was inactive: 40 - 20 = 20, a fill of 0.2. A bar that
    // listened only while shown would still read 0.4.
    EXPECT_NEAR(HealthFill(), 0.2f, 1e-5f);
}

TEST_F(Hud, GrenadeThrowsCountOffTheStoreUntilTheShopsButtonShows) {
    Enter(0, 2);
    EXPECT_EQ(game.Text("GrenadeCount"), "2");
    EXPECT_FALSE(game.Shown("Touch Controls/Grenade Button")) << "the HUD's button replaces it";
    game.Seconds(1.0);
    ASSERT_TRUE(game.Press("UseGrenadeButton"));
    // The grenade is counted off with the press, while the throw is still under way.
    EXPECT_EQ(game.Store().GetInt("TotalGranades"), 1);
    EXPECT_EQ(game.Text("GrenadeCount"), "1");
    game.Seconds(3.0);  // the throw is over
    ASSERT_TRUE(game.Press("UseGrenadeButton"));
    EXPECT_EQ(game.Store().GetInt("TotalGranades"), 0);
    EXPECT_TRUE(game.Shown("BuyGrenadeButton"));
    EXPECT_FALSE(game.Shown("UseGrenadeButton"));

    // A purchase elsewhere shows the use button again.
    game.Store().SetInt("TotalGranades", 3);
    // The purchase itself is the store write above. This call adds nothing to the count; it brings
    // the buttons and the text in line with the store, so 3 stays 3.
    HudMenuListener::Instance->BuyAndUpdateGranadesStatus();
    EXPECT_TRUE(game.Shown("UseGrenadeButton"));
    EXPECT_EQ(game.Text("GrenadeCount"), "3");
    // A count already at 0 is not lowered further.
    game.Store().SetInt("TotalGranades", 0);
    HudMenuListener::Instance->ConsumeAndUpdateGranadesStatus();
    EXPECT_EQ(game.Store().GetInt("TotalGranades"), 0);
}

TEST_F(Hud, PauseShowsTheLoadingPanelWhileTheGameRunsThenHidesTheHudAndStopsTime) {
    Enter(0, 0);
    StandIn("Menus/GamePauseMenu", "PausedMenu");
    ASSERT_TRUE(game.Press("PauseButton"));
    // The flag is set by the press itself, while the clock still runs. Code that reads it sees a
    // paused game for about 1.5 s before time stops.
    EXPECT_TRUE(Constants::isGamePaused);
    EXPECT_TRUE(game.Shown("MissionCanvas/LoadingPanel"));
    const double before = game.World().clock.GameTime();
    // The checks at 1.4 s and 1.6 s enclose the moment when the panel goes, the HUD hides, the
    // menu opens and the clock stops.
    game.Seconds(1.4);
    EXPECT_GT(game.World().clock.GameTime(), before + 1.3) << "the game runs behind the panel";
    EXPECT_TRUE(HudShown());
    EXPECT_EQ(game.CountTagged("PausedMenu"), 0);
    game.Seconds(0.2);
    EXPECT_FALSE(game.Shown("MissionCanvas/LoadingPanel"));
    EXPECT_FALSE(HudShown());
    EXPECT_EQ(game.CountTagged("PausedMenu"), 1);
    EXPECT_EQ(game.World().clock.TimeScale(), 0.0f);
    const double stopped = game.World().clock.GameTime();
    game.Seconds(1.0);
    // The times are compared exactly, since at a scale of 0 no game time may pass at all.
    EXPECT_EQ(game.World().clock.GameTime(), stopped);

    // What the pause menu's resume does: the HUD is back.
    game::GameManager::Instance->ShowEveryThing();
    // Showing the HUD and restarting the clock are two separate steps of a resume.
    game.World().clock.SetTimeScale(1.0f);
    game.Frames(1);
    EXPECT_TRUE(HudShown());
}

// Each button is tried in two missions, first with no screen registered for its path and then with
// one. Stopping the clock with no panel to close would leave the player stuck, so the first case
// must keep the scale at 1.
TEST(HudPanels, PanelsOpenOverAStoppedGameAndAMissingOneLeavesItRunning) {
    struct Case {
        const char* button;
        const char* path;
        const char* tag;
    };
    for (const Case& c : {Case{"BuyMedikitButton", "Menus/MedikitPanel", "MedikitMenu"},
                          Case{"BuyGrenadeButton", "Menus/GranadePanel", "GranadeMenu"},
                          Case{"MoreOptionsButton", "Menus/OtherOptions", "OtherOptionsPanel"}}) {
        SCOPED_TRACE(c.button);
        {
            // The inner block ends this session before the next one is built, so two games never
            // share the static instances.
            QuietMission missing;
            // Counts of 0 bring up the Buy buttons that two of the cases press.
            missing.Enter(0, 0);
            if (!missing.game.World().templates.Has(c.path)) {  // until its screen arrives
                ASSERT_TRUE(missing.game.Press(c.button));
                EXPECT_EQ(missing.game.World().clock.TimeScale(), 1.0f);
                EXPECT_TRUE(missing.game.T().Captured().Contains(c.path));
                EXPECT_TRUE(missing.HudShown());
            }
        }
        QuietMission present;
        present.Enter(0, 0);
        // Registering after the mission has started is early enough, as the path is looked up when
        // the button is pressed.
        present.StandIn(c.path, c.tag);
        ASSERT_TRUE(present.game.Press(c.button));
        EXPECT_EQ(present.game.World().clock.TimeScale(), 0.0f);
        EXPECT_EQ(present.game.CountTagged(c.tag), 1);
    }
}

TEST_F(Hud, APauseWithoutItsMenuGivesTheGameBack) {
    Enter(0, 0);
    if (game.World().templates.Has("Menus/GamePauseMenu")) GTEST_SKIP() << "the menu has arrived";
    ASSERT_TRUE(game.Press("PauseButton"));
    // 1.6 s is past the loading panel's 1.5 s, so the attempt to open the menu has been made and
    // given up.
    game.Seconds(1.6);
    EXPECT_TRUE(HudShown());
    EXPECT_EQ(game.World().clock.TimeScale(), 1.0f);
}

TEST_F(Hud, MessagesShowForTwoSecondsAndTheLaterTextWins) {
    Enter(0, 0);
    int called = 0;
    // Both messages use one panel. The first starts at 0 s and the second at 1 s, and at 2 s the
    // first one's time runs out and hides the panel, so "Wave 2" is seen for about 1 s. The second
    // call passes no callback, which leaves the count at 1.
    HudMenuListener::Instance->ShowDialogue("Wave 1", [&called] { ++called; });
    game.Seconds(1.0);
    HudMenuListener::Instance->ShowDialogue("Wave 2");
    game.Frames(1);
    EXPECT_EQ(game.Text("DialogPanel"), "Wave 2");
    game.Seconds(1.0);
    EXPECT_FALSE(game.Shown("DialogPanel")) << "the first to finish hides the panel";
    EXPECT_EQ(called, 1);
}

TEST_F(Hud, AHostageDeathFailsTheMissionAboutSevenAndAHalfSecondsLater) {
    Enter(0, 0);
    framework::NpcVitals* hostage = nullptr;
    game.T().Build([&](engine::World& w) {
        engine::SceneObject& npc = w.CreateObject("Hostage");
        npc.SetTag("npcMove");
        hostage = &npc.AddComponent<framework::NpcVitals>();
    });
    game.Frames(1);
    hostage->Damage(1000.0f);

    // Counted from the death, the checks fall at 1.9, 2.1, 3.9, 4.1, 7.4 and 7.7 s. They enclose
    // the message at 2 s, the failure at 4 s and the fail screen at 7.5 s. A changed delay in the
    // game moves the later checks too, because the waits add up.
    game.Seconds(1.9);
    EXPECT_FALSE(game.Shown("DialogPanel"));
    game.Seconds(0.2);
    EXPECT_EQ(game.Text("DialogPanel"), "A Hostage has been Killed");
    game.Seconds(1.8);
    EXPECT_TRUE(HudShown());
    game.Seconds(0.2);  // 4 s: the message ends and the mission fails
    EXPECT_FALSE(HudShown());
    EXPECT_TRUE(Constants::isGameOver);
    game.Seconds(3.3);
    EXPECT_EQ(game.CountTagged("FailedMenu"), 0);
    game.Seconds(0.3);  // 7.5 s after the death
    EXPECT_EQ(game.CountTagged("FailedMenu"), 1);
}

TEST_F(Hud, APauseDuringTheHostageMessageStillFailsTheMissionAfterTheResume) {
    Enter(0, 0);
    StandIn("Menus/GamePauseMenu", "PausedMenu");
    // This starts the message directly, without the 2 s that pass after a real death. The pause
    // then hides the HUD at about 1.5 s, before the 2 s message is over.
    HudMenuListener::Instance->ShowDialogAndFail();
    ASSERT_TRUE(game.Press("PauseButton"));
    game.Seconds(1.6);  // hidden before the message ended
    EXPECT_FALSE(HudShown());
    game.World().Destroy(game.World().FindWithTag("PausedMenu"));
    game::GameManager::Instance->ShowEveryThing();
    game.World().clock.SetTimeScale(1.0f);
    game.Frames(1);
    EXPECT_EQ(game.Text("DialogPanel"), "A Hostage has been Killed");
    // The wait is a full message length counted from the resume, whatever part had already been
    // shown before the pause.
    game.Seconds(2.1);
    EXPECT_TRUE(Constants::isGameOver);
}

TEST_F(Hud, APlayerDeathInAMissionOpensTheFailScreenAndTakesTheTouchControlsAtOnce) {
    Enter(0, 0);
    EXPECT_TRUE(game.Shown("Fire Button"));
    Vitals().ApplyDamage(500.0f);
    // No frame runs between the hit and these checks: the end of the game, the hidden HUD and the
    // removed controls must all come out of the damage call itself.
    EXPECT_TRUE(Constants::isGameOver);
    EXPECT_FALSE(HudShown());
    EXPECT_FALSE(game.Shown("Fire Button"));
    EXPECT_FALSE(game.Shown("Move Stick"));
    game.Seconds(3.6);
    EXPECT_EQ(game.CountTagged("FailedMenu"), 1);
}

TEST_F(Hud, AWeaponSwitchSetsTheWeaponInHandAndTheHudPicture) {
    // This test goes through the armory instead of Enter, because the second gun has to be bought
    // and put in the secondary slot before the mission starts. The cash has to cover the price.
    game.Store().SetInt("TotalCash", 100000);
    ASSERT_TRUE(game.Press("PlayButton"));
    ASSERT_TRUE(game.Press("ArmoryGun5Button"));
    ASSERT_TRUE(game.Press("ArmoryBuyButton"));
    ASSERT_TRUE(game.Press("ArmorySecondaryButton"));
    game.PlayMissionFromArmory(1);
    engine::SceneObject* pictureObject = game.World().FindWithTag("WeaponImage");
    ASSERT_NE(pictureObject, nullptr);
    ASSERT_EQ(pictureObject->Name(), "WeaponImage") << "the HUD's own picture";
    auto* picture = pictureObject->GetComponent<engine::UiImage>();
    EXPECT_EQ(picture->GetSprite(), Constants::gunsImagesArray[0]);

    auto* weapons = game.World().FindObjectOfType<framework::PlayerWeaponSet>();
    game.Seconds(1.0);
    ASSERT_TRUE(weapons->SelectWeapon(5));
    EXPECT_EQ(Constants::currentWeapon, 5);
    // Weapon 0 is the bare hands and has no picture, so the pictures run one behind the weapons:
    // weapon 5 takes picture 5 - 1 = 4.
    EXPECT_EQ(picture->GetSprite(), Constants::gunsImagesArray[4]);
    EXPECT_TRUE(picture->IsEnabled());
    game.Seconds(1.0);
    ASSERT_TRUE(weapons->SelectWeapon(0));  // the hands: no picture, not a blank box
    EXPECT_EQ(Constants::currentWeapon, 0);
    EXPECT_FALSE(picture->IsEnabled());
}

TEST_F(Hud, TheAmmunitionOfTheGunInHandShowsAndSaysReloadOnAnEmptyMagazine) {
    Enter(0, 0);
    auto* set = game.World().FindObjectOfType<framework::PlayerWeaponSet>();
    ASSERT_NE(set, nullptr);
    framework::WeaponHandler* gun = set->CurrentWeaponHandler();
    ASSERT_NE(gun, nullptr);
    game.Frames(1);
    EXPECT_EQ(game.Text("AmmoCount"),
              std::to_string(gun->bulletsLeft) + " / " + std::to_string(gun->ammo));
    // The counts are written straight into the gun, with no shot or event to announce them, so the
    // text has to follow the gun's own values within a frame.
    gun->bulletsLeft = 3;
    game.Frames(1);
    EXPECT_EQ(game.Text("AmmoCount"), "3 / " + std::to_string(gun->ammo));
    gun->bulletsLeft = 0;
    gun->ammo = 0;  // nothing to reload from: it stays empty
    game.Frames(1);
    EXPECT_EQ(game.Text("AmmoCount"), "RELOAD");
}

TEST_F(Hud, TheObjectiveLineSaysWhatIsLeftAndFollowsTheCounters) {
    Enter(0, 0);
    struct Case {
        bool enemiesMet, targetsMet, hostagesMet;
        int enemies, targets, hostages;
        const char* line;
    };
    // An empty line: the panel is hidden.
    const Case cases[] = {
        {false, true, true, 4, 0, 0, "ENEMIES LEFT 4"},
        {false, false, true, 3, 2, 0, "ENEMIES LEFT 3   TARGETS LEFT 2"},
        // The hostages are counted in their own box, never on the line.
        {false, true, false, 5, 0, 2, "ENEMIES LEFT 5"},
        // A rescue after the last enemy fell: the box says what is left, the line hides.
        {true, true, false, -98, 0, 1, ""},
        {true, true, true, 0, 0, 0, "MISSION COMPLETE"},
    };
    // The flags decide whether a goal is listed and the counters only supply its number. In the
    // fourth case enemiesLeft is -98, yet nothing is printed because the enemies' flag is met.
    // MISSION COMPLETE needs all the flags, the hostages' included.
    for (const Case& c : cases) {
        Constants::allEnemiesDead = c.enemiesMet;
        Constants::allTargetsDestroyed = c.targetsMet;
        Constants::allHostagesSaved = c.hostagesMet;
        // Pickups count as done in every case, so they never hold back the last line.
        Constants::allPickupsCollected = true;
        Constants::enemiesLeft = c.enemies;
        Constants::targetsToDestroy = c.targets;
        Constants::hostagesLeft = c.hostages;
        game.Frames(1);
        SCOPED_TRACE(c.line);
        // An empty expected line stands for a hidden panel, whose text is then not read.
        EXPECT_EQ(game.Shown("ObjectivePanel"), *c.line != '\0');
        if (*c.line) {
            EXPECT_EQ(game.Text("ObjectiveText"), c.line);
        }
    }
}

TEST_F(Hud, AHitOnAnEnemyFlashesTheMarkerAndAKillShowsANoticeThatGoes) {
    Enter(0, 0);
    auto* set = game.World().FindObjectOfType<framework::PlayerWeaponSet>();
    ASSERT_NE(set, nullptr);
    EXPECT_FALSE(game.Shown("HitMarks"));
    // The first flag alone raises the marker without a notice; with all three set, the notice
    // reads HEADSHOT.
    set->NoteHit({true, false, false});
    game.Frames(1);
    EXPECT_TRUE(game.Shown("HitMarks"));
    EXPECT_FALSE(game.Shown("KillNotice"));
    game.Seconds(0.35);
    EXPECT_FALSE(game.Shown("HitMarks"));

    set->NoteHit({true, true, true});
    game.Frames(1);
    EXPECT_TRUE(game.Shown("HitMarks"));
    EXPECT_EQ(game.Text("KillNoticeText"), "HEADSHOT");
    game.Seconds(0.35);
    EXPECT_TRUE(game.Shown("HitMarks")) << "a kill shows longer";
    // 1.85 s after the kill the notice has run out as well.
    game.Seconds(1.5);
    EXPECT_FALSE(game.Shown("KillNotice"));
}
