/*
 * Plays the real survival scene from the menus and checks the start layout, the waves, the dropped
 * rifles, the fail screen and the pause menu. Each test builds a Survival, which seeds the store,
 * enters the scene and shields the player, then moves time on in steps placed just before and just
 * after a deadline. Results are read from the world, the store and the shared Constants.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/UiImage.h"
#include "framework/npc/TacticalAgent.h"
#include "framework/player/PlayerMotor.h"
#include "framework/player/PlayerVitals.h"
#include "framework/weapons/AmmoPickup.h"
#include "framework/weapons/PlayerWeaponSet.h"
#include "framework/weapons/WeaponHandler.h"
#include "game/core/Constants.h"
#include "game/survival/GameManagerSurvival.h"
#include "game/survival/MyWaveManager.h"
#include "tests/game/support/GameSession.h"

using game::Constants;
using game_test::GameSession;

namespace {

// A survival run from the menus, with a player no bullet hurts unless the test says so.
struct Survival {
    Survival() {
        // Both keys are stored before the scene is entered, since its loadout comes from the
        // store; the first test finds these two grenades in the grenade slot.
        game.Store().SetInt("FirstGranade", 1);
        game.Store().SetInt("TotalGranades", 2);
        game.PlaySurvival();
        // Possible only now, as the player's vitals come with the scene; without it the soldiers
        // could end a long test by killing the player.
        Vitals().blocking = true;
        game.Seconds(0.5);  // the loading screen goes
    }
    framework::PlayerVitals& Vitals() {
        auto* vitals = game.World().FindObjectOfType<framework::PlayerVitals>();
        EXPECT_NE(vitals, nullptr);
        return *vitals;
    }
    bool HudShown() { return game.World().FindWithTag("HudMenu") != nullptr; }
    void UntilWave(int number) {
        // The limit of 20 s leaves room for the 5 s before the first wave or the 12 s between two.
        // A timeout leaves only this helper, not the test that called it.
        ASSERT_TRUE(game.T().StepUntil(
            [&] { return game::MyWaveManager::Instance->waveNumber == number; }, 20.0));
        game.Frames(2);
    }

    GameSession game;
};

}  // namespace

TEST(SurvivalScene, ThePlayerStartsInTheMiddleWithTheLoadoutAndTheSpawnersOutOfSight) {
    Survival s;
    engine::World& world = s.game.World();
    // Mode 2 is survival; KillEnemy and the restart button both depend on it.
    EXPECT_EQ(Constants::sceneToLoad, 2);
    ASSERT_TRUE(game::GameManagerSurvival::Instance);
    EXPECT_NE(world.Find("Environment"), nullptr) << "shown before the first frame";
    EXPECT_FALSE(Constants::allEnemiesDead);
    EXPECT_EQ(Constants::enemiesLeft, 0) << "no soldier before the first wave";

    // The stored loadout: the first-run pistol in hand, the two grenades in the grenade slot.
    auto* weapons = world.FindObjectOfType<framework::PlayerWeaponSet>();
    ASSERT_NE(weapons, nullptr);
    EXPECT_EQ(Constants::currentWeapon, 1);
    EXPECT_TRUE(weapons->HandlerAt(1)->haveWeapon);
    EXPECT_EQ(weapons->HandlerAt(framework::PlayerWeaponSet::kGrenade)->ammo, 2);
    auto* picture = world.FindWithTag("WeaponImage")->GetComponent<engine::UiImage>();
    EXPECT_EQ(picture->GetSprite(), Constants::gunsImagesArray[0]);
    s.game.Seconds(1.0);
    ASSERT_TRUE(weapons->SelectWeapon(0));  // the hands: no picture
    EXPECT_FALSE(picture->IsEnabled());

    // The middle of an arena larger than any mission, the spawners all round it, none in
    // the player's sight.
    const glm::vec3 eye = world.FindWithTag("MainCamera")->transform.Position();
    // Height is left out: the camera must be within 3 units of the origin on the ground plane.
    EXPECT_LT(glm::length(glm::vec2(eye.x, eye.z)), 3.0f);
    const std::vector<engine::SceneObject*> spawners = world.FindAllWithTag("EnemySpawner");
    EXPECT_GE(spawners.size(), 8u);
    auto* physics = world.System<engine::PhysicsWorld>();
    float farthest = 0.0f;
    for (engine::SceneObject* spawner : spawners) {
        // Aims 1.2 above the spawner's origin, about the chest of a soldier standing there, so low
        // cover that leaves him visible does not pass.
        const glm::vec3 chest = spawner->transform.Position() + glm::vec3(0.0f, 1.2f, 0.0f);
        const float distance = glm::distance(eye, chest);
        farthest = std::max(farthest, distance);
        // Dividing by the distance gives a unit direction, and the ray ends at the chest, so a hit
        // means something stands in between.
        auto hit = physics->Raycast(eye, (chest - eye) / distance, distance);
        EXPECT_TRUE(hit.has_value()) << "in sight: " << spawner->Path();
    }
    EXPECT_GT(farthest, 45.0f);
}

TEST(SurvivalScene, TheSoldiersHuntThePlayerAndTheLastDeathOfAWaveEndsIt) {
    Survival s;
    s.UntilWave(1);
    EXPECT_EQ(s.game.Text("DialogPanel"), "Wave Number 1");
    const std::vector<engine::SceneObject*> soldiers = s.game.World().FindAllWithTag("Flesh");
    ASSERT_EQ(soldiers.size(), 3u);
    const glm::vec3 player = s.game.World().FindWithTag("Player")->transform.Position();
    // The distances are summed over all three soldiers, so one of them may take a detour. A drop
    // of more than 15 means over 5 units each on average within the 6 s.
    float before = 0.0f;
    for (engine::SceneObject* soldier : soldiers)
        before += glm::distance(soldier->transform.Position(), player);
    s.game.Seconds(6.0);
    float after = 0.0f;
    for (engine::SceneObject* soldier : s.game.World().FindAllWithTag("Flesh"))
        after += glm::distance(soldier->transform.Position(), player);
    EXPECT_LT(after, before - 15.0f) << "they come for the player";

    const int cash = s.game.Store().GetInt("TotalCash");
    // Two of the three die here; the cash must not move, as the wave pays on its last death.
    s.game.KillEnemy();
    s.game.KillEnemy();
    s.game.Frames(1);
    EXPECT_EQ(s.game.Store().GetInt("TotalCash"), cash);
    EXPECT_EQ(Constants::enemiesLeft, 0) << "survival's kills are no mission's";
    // The pay of 600 is checked with no frame in between, so it has to be booked within the death
    // itself; the dialog text gets one frame to follow.
    s.game.KillEnemy();
    EXPECT_EQ(s.game.Store().GetInt("TotalCash"), cash + 600);
    s.game.Frames(1);
    EXPECT_EQ(s.game.Text("DialogPanel"), "Wave 1 Ended");
}

TEST(SurvivalScene, AFallenSoldiersRifleIsAMagazineForEveryGunOrGoesAfterAMinute) {
    Survival s;
    engine::World& world = s.game.World();
    s.UntilWave(1);
    s.game.KillEnemy();
    s.game.Frames(2);
    std::vector<framework::AmmoPickup*> rifles = world.FindObjectsOfType<framework::AmmoPickup>();
    ASSERT_EQ(rifles.size(), 1u);
    framework::WeaponHandler* pistol =
        world.FindObjectOfType<framework::PlayerWeaponSet>()->HandlerAt(1);
    // Read before the pickup, so the expected gain is exactly one clip whatever the pistol started
    // with.
    const int ammo = pistol->ammo;
    // Standing on the rifle is enough to take it; two frames let the pickup notice the player.
    world.FindObjectOfType<framework::PlayerMotor>()->Teleport(rifles[0]->GetTransform().Position(),
                                                               0.0f);
    s.game.Frames(2);
    EXPECT_EQ(pistol->ammo, ammo + pistol->bulletsPerClip);
    EXPECT_TRUE(world.FindObjectsOfType<framework::AmmoPickup>().empty());

    s.game.KillEnemy();  // one nobody comes for
    // At 59 s the rifle still lies there, and at 60.5 s it is gone, which brackets the minute. The
    // pistol's unchanged ammo then shows that it expired and was not collected.
    s.game.Seconds(59.0);
    EXPECT_EQ(world.FindObjectsOfType<framework::AmmoPickup>().size(), 1u);
    s.game.Seconds(1.5);
    EXPECT_TRUE(world.FindObjectsOfType<framework::AmmoPickup>().empty());
    EXPECT_EQ(pistol->ammo, ammo + pistol->bulletsPerClip);
}

TEST(SurvivalScene, TheFailScreenOpensOneAndAHalfSecondsAfterThePlayersDeath) {
    Survival s;
    s.game.Seconds(1.0);
    // The shield set up by Survival has to go first, or the 500 damage would not kill.
    s.Vitals().blocking = false;
    s.Vitals().ApplyDamage(500.0f);
    EXPECT_TRUE(Constants::isGameOver);
    s.game.Frames(1);
    EXPECT_FALSE(s.HudShown());
    EXPECT_EQ(s.game.World().FindWithTag("MainCamera"), nullptr) << "the camera rig is gone";
    EXPECT_TRUE(s.game.Shown("SurvivalCanvas/LoadingPanel"));
    // One frame and 1.4 s stay short of the 1.5 s delay; the further 0.2 s goes past it.
    s.game.Seconds(1.4);
    EXPECT_EQ(s.game.CountTagged("FailedMenu"), 0);
    s.game.Seconds(0.2);
    EXPECT_EQ(s.game.CountTagged("FailedMenu"), 1);
    EXPECT_FALSE(s.game.Shown("SurvivalCanvas/LoadingPanel"));

    // Restart runs survival again: the mode is still 2.
    ASSERT_TRUE(s.game.Press("FailRestartButton"));
    // Waits for both the player and the HUD, because the scene name alone would not show that the
    // new run is ready: it was already Survival before the restart.
    ASSERT_TRUE(s.game.T().StepUntil(
        [&] { return s.game.World().FindWithTag("Player") && s.HudShown(); }, 3.0));
    EXPECT_EQ(s.game.World().ActiveScene().name, "Survival");
    EXPECT_EQ(s.game.CountTagged("FailedMenu"), 0);
}

TEST(SurvivalScene, ResumeFromThePauseMenuShowsTheSurvivalHudAndRunsTime) {
    Survival s;
    ASSERT_TRUE(s.game.Press("PauseButton"));
    EXPECT_TRUE(s.game.Shown("SurvivalCanvas/LoadingPanel"));
    // The pause menu comes after a delay behind the loading panel, so the test waits 1.6 s before
    // it expects the menu and the stopped clock.
    s.game.Seconds(1.6);
    EXPECT_FALSE(s.HudShown());
    EXPECT_FALSE(s.game.Shown("SurvivalCanvas/LoadingPanel"));
    EXPECT_EQ(s.game.CountTagged("PausedMenu"), 1);
    EXPECT_EQ(s.game.World().clock.TimeScale(), 0.0f);

    // No wait follows: the HUD and the clock must be back once the press has finished its frame.
    ASSERT_TRUE(s.game.Press("PauseResumeButton"));
    EXPECT_TRUE(s.HudShown());
    EXPECT_EQ(s.game.CountTagged("PausedMenu"), 0);
    EXPECT_EQ(s.game.World().clock.TimeScale(), 1.0f);
}
