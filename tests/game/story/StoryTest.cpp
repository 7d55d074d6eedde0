/*
 * Plays the story scene headless through a whole game session, from the first objective to the
 * clear and fail screens. The fixture opens the scene through the menus and looks up the player's
 * components and the StoryManager. The tests then teleport the player or hold named inputs, step
 * the game until a condition holds or a time limit runs out, and read the outcome from the
 * components, the HUD's texts and the settings store. Taking the intel has to come before reaching
 * the truck, since the way out stays shut until then.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/SettingsStore.h"
#include "framework/lightweight/GunSelector.h"
#include "framework/lightweight/PlayerMovement.h"
#include "framework/npc/TacticalAgent.h"
#include "framework/player/LookController.h"
#include "framework/player/PlayerVitals.h"
#include "game/core/Constants.h"
#include "game/story/StoryManager.h"
#include "tests/game/support/GameSession.h"

using game::StoryManager;

namespace {

// The story scene, reached through the menus as a player does.
class StoryTest : public ::testing::Test {
protected:
    // PlayStory() has to come first: everything after it is looked up in the scene it opens.
    StoryTest() {
        game.PlayStory();
        engine::SceneObject* p = game.World().FindWithTag("Player");
        EXPECT_NE(p, nullptr);
        player = p;
        movement = p->GetComponent<framework::PlayerMovement>();
        selector = p->GetComponent<framework::GunSelector>();
        vitals = p->GetComponent<framework::PlayerVitals>();
        input = game.World().System<engine::Input>();
        manager = StoryManager::Find(game.World());
    }

    glm::vec3 Feet() const { return player->transform.Position(); }
    // Turns only the view; the player stays where it stands.
    void Face(float yaw, float pitch = 0.0f) { movement->look->SetYawPitch(yaw, pitch); }
    void Place(glm::vec3 feet, float yaw) {
        movement->Teleport(feet, yaw);
        // Gives the game a few frames at the new spot before a test reads anything that depends on
        // it.
        game.Frames(3);
    }
    // Holds the forward stick until `done` or `seconds` pass; true when it held.
    bool Walk(float stick, const std::function<bool()>& done, double seconds) {
        // The stick is let go whether or not the condition came true, so a failed walk does not
        // leak into the next step. The two frames after it let the release take effect.
        input->SetAxis("Vertical", stick);
        const bool reached = game.T().StepUntil(done, seconds);
        input->SetAxis("Vertical", 0.0f);
        game.Frames(2);
        return reached;
    }
    // Looks the goal up by its path under the compound, which finds it while it is still inactive.
    // Null when there is no compound.
    engine::SceneObject* Extraction() {
        engine::SceneObject* compound = game.World().Find("StoryCompound");
        return compound ? compound->FindChild("Goals/Extraction") : nullptr;
    }
    // Null when no object has that name or when it carries no TacticalAgent.
    framework::TacticalAgent* Guard(const char* name) {
        engine::SceneObject* o = game.World().Find(name);
        return o ? o->GetComponent<framework::TacticalAgent>() : nullptr;
    }
    bool AnyGuardSeesThePlayer() {
        for (auto* guard : game.World().FindObjectsOfType<framework::TacticalAgent>()) {
            // Both halves count: a contact the guard no longer sees, or one that is somebody else,
            // is not seeing the player.
            if (guard->ContactVisible() && guard->ContactObject() == player) return true;
        }
        return false;
    }

    // The pointers below are fetched once, from the scene the constructor opened. After a restart,
    // look things up again through the session, as the last two tests do.
    game_test::GameSession game;
    engine::SceneObject* player = nullptr;
    framework::PlayerMovement* movement = nullptr;
    framework::GunSelector* selector = nullptr;
    framework::PlayerVitals* vitals = nullptr;
    engine::Input* input = nullptr;
    StoryManager* manager = nullptr;
};

TEST_F(StoryTest, ItStartsOutsideTheWallWithTheKnifeInHandAndTheFirstObjectiveTold) {
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(game::Constants::sceneToLoad, 3);
    // The wall lies at a larger z: the ladder test sets out from z -30 and walks towards +z to
    // reach it.
    EXPECT_LT(Feet().z, -30.0f);
    EXPECT_EQ(selector->currentWeapon, 0);
    EXPECT_EQ(game.Text("WeaponName"), "KNIFE");
    EXPECT_FALSE(game.Shown("AmmoBox")) << "the knife has no rounds to count";
    EXPECT_EQ(game.Text("GrenadeCount"), "3");
    EXPECT_EQ(game.Text("ObjectiveText"), manager->intelObjective);
    EXPECT_TRUE(game.Shown("DialogPanel"));
    EXPECT_FALSE(Extraction()->ActiveSelf());

    // The switch button brings up the carbine, with its rounds; the knife button the knife.
    input->SetButton("NextWeapon", true);
    // Down for a single frame, so it counts as one press; the 0.6 s after it leaves time for the
    // change of weapon.
    game.Frames(1);
    input->SetButton("NextWeapon", false);
    game.Seconds(0.6);
    EXPECT_EQ(game.Text("WeaponName"), "CARBINE");
    EXPECT_EQ(game.Text("AmmoCount"), "30 / 60");
    ASSERT_TRUE(game.Press("KnifeButton"));
    game.Seconds(0.6);
    EXPECT_EQ(game.Text("WeaponName"), "KNIFE");
}

TEST_F(StoryTest, TheHudsPauseStopsTheStoryAndResumeBringsItsHudBack) {
    ASSERT_TRUE(game.Press("PauseButton"));
    // Polls for the menu instead of counting frames; 3 s is only the limit.
    ASSERT_TRUE(game.T().StepUntil([&] { return game.CountTagged("PausedMenu") == 1; }, 3.0));
    game.Frames(1);
    EXPECT_FALSE(game.Shown("StoryHud"));
    EXPECT_FLOAT_EQ(game.World().clock.TimeScale(), 0.0f);
    ASSERT_TRUE(game.Press("PauseResumeButton"));
    EXPECT_TRUE(game.Shown("StoryHud"));
    EXPECT_FLOAT_EQ(game.World().clock.TimeScale(), 1.0f);
}

TEST_F(StoryTest, TheSouthLadderTakesThePlayerUpOntoTheRoofAndBackDownToTheGround) {
    Place({-22.0f, 0.0f, -30.0f}, 0.0f);  // facing the wall and its ladder
    // Height alone could be met while still on the ladder, so the player must also be past the
    // roof's edge and grounded.
    ASSERT_TRUE(Walk(
        1.0f, [&] { return Feet().y > 3.9f && Feet().z > -25.6f && movement->grounded; }, 12.0))
        << "stopped at " << Feet().x << ", " << Feet().y << ", " << Feet().z;
    EXPECT_FALSE(movement->climbing);
    // A second of standing still shows that it stays at roof height and does not slip back down
    // the ladder.
    game.Seconds(1.0);
    EXPECT_NEAR(Feet().y, 4.0f, 0.05f) << "it stands on the roof";

    // Back the way it came: turned round, it walks off the edge onto the ladder and down.
    Face(180.0f);
    ASSERT_TRUE(Walk(
        1.0f, [&] { return Feet().y < 0.05f && movement->grounded; }, 12.0))
        << "stopped at " << Feet().x << ", " << Feet().y << ", " << Feet().z;
    // Being on the ground is not enough: this rules out having come down on the yard side.
    EXPECT_LT(Feet().z, -26.8f) << "outside the wall again";
    EXPECT_GT(vitals->hitPoints, 99.0f) << "climbed down, not fallen";
}

TEST_F(StoryTest, AGuardStabbedFromBehindFallsBeforeAnyoneRaisesTheAlarm) {
    // A handle: the fallen soldier's object goes at the end of the frame it dies in.
    engine::Handle<framework::TacticalAgent> guard(Guard("West Yard Guard"));
    ASSERT_TRUE(guard);
    game.Seconds(1.0);  // on its beat
    const glm::vec3 at = guard->GetTransform().Position();
    const glm::vec3 facing = guard->GetTransform().Forward();
    // Yaw is measured from +Z towards +X, so x comes first: facing +Z gives 0 degrees, facing +X
    // gives 90.
    const float yaw = glm::degrees(std::atan2(facing.x, facing.z));
    // One metre behind the guard and facing the same way, with its back in front of the blade. The
    // guard walks on during Place's frames, so the stick below keeps the player in reach.
    Place(at - facing * 1.0f, yaw);
    EXPECT_FALSE(AnyGuardSeesThePlayer());
    input->SetButton("Fire1", true);
    input->SetAxis("Vertical", 0.5f);  // keeping up with its walk
    // The handle is tested before IsDead() because it turns false once the object is gone, which
    // counts as a kill too.
    game.T().StepUntil([&] { return !guard || guard->IsDead(); }, 1.5);
    input->SetButton("Fire1", false);
    input->SetAxis("Vertical", 0.0f);
    EXPECT_TRUE(!guard || guard->IsDead());
    game.Frames(2);
    EXPECT_FALSE(AnyGuardSeesThePlayer());
    // Full health shows that nobody got a shot in.
    EXPECT_FLOAT_EQ(vitals->hitPoints, vitals->maxHitPoints);
}

TEST_F(StoryTest, TakingTheIntelTurnsTheObjectiveToTheWayOut) {
    // The extraction point is shut until then.
    Place({39.0f, 0.0f, 13.0f}, 0.0f);
    game.Seconds(0.5);
    // This is the spot that ends the story once the intel is taken, so only the missing intel
    // keeps it from clearing.
    EXPECT_FALSE(manager->Clearing());

    Place({5.4f, 0.1f, 18.4f}, 0.0f);  // at the table in the command house
    game.Seconds(0.3);
    EXPECT_TRUE(manager->intelTaken);
    EXPECT_FALSE(game.World().Find("Intel")) << "picked up";
    EXPECT_EQ(game.Text("ObjectiveText"), manager->exitObjective);
    EXPECT_TRUE(Extraction()->ActiveSelf());
}

TEST_F(StoryTest, ReachingTheTruckWithTheIntelOpensTheStorysOwnClearScreen) {
    engine::SettingsStore& store = game.Store();
    // The three values are read beforehand and compared afterwards, so the test does not depend on
    // what the store starts with.
    const int cash = store.GetInt("TotalCash");
    const int unlocked = store.GetInt("UnlockedLevels");
    const int current = store.GetInt("CurrentLevel");
    Place({5.4f, 0.1f, 18.4f}, 0.0f);
    game.Seconds(0.3);
    Place({39.0f, 0.0f, 13.0f}, 0.0f);
    game.Seconds(0.3);
    ASSERT_TRUE(manager->Clearing());
    // Clearing begins at the truck, but the scene closes only after the wait. Stopping 0.2 s past
    // it catches the loading panel, before the clear screen arrives.
    game.Seconds(StoryManager::kEndWaitSeconds + 0.2);
    EXPECT_FALSE(player->ActiveSelf());
    EXPECT_FALSE(game.Shown("StoryHud"));
    EXPECT_TRUE(game.Shown("LoadingPanel"));
    ASSERT_TRUE(game.T().StepUntil([&] { return game.CountTagged("ClearMenu") == 1; }, 3.0));
    game.Frames(2);
    EXPECT_EQ(game.Text("ClearBox/Title"), manager->clearTitle);
    EXPECT_EQ(game.Text("ClearLine"), manager->clearLine);
    // The story has no next mission and no bonus, so these parts of the clear screen must stay
    // hidden.
    EXPECT_FALSE(game.Shown("ClearNextButton"));
    EXPECT_FALSE(game.Shown("Bonus"));
    // The story pays nothing and opens no mission.
    EXPECT_EQ(store.GetInt("TotalCash"), cash);
    EXPECT_EQ(store.GetInt("UnlockedLevels"), unlocked);
    EXPECT_EQ(store.GetInt("CurrentLevel"), current);

    // Restart plays the story again.
    ASSERT_TRUE(game.Press("ClearRestartButton"));
    // Waits for both: the player back in the world and the old clear screen gone.
    ASSERT_TRUE(game.T().StepUntil(
        [&] { return game.World().FindWithTag("Player") && game.CountTagged("ClearMenu") == 0; },
        3.0));
    EXPECT_EQ(game.World().ActiveScene().index, 3);
}

TEST_F(StoryTest, DeathFailsTheStoryOnTheFailScreenAndRestartPlaysItAgain) {
    vitals->ApplyDamage(500.0f);
    // No frame runs after the damage, so the manager must learn of the death within that call.
    ASSERT_TRUE(manager->Failing());
    // The limit is the two waits on the way to the fail screen plus a second to spare.
    ASSERT_TRUE(game.T().StepUntil(
        [&] { return game.CountTagged("FailedMenu") == 1; },
        StoryManager::kEndWaitSeconds + StoryManager::kLoadingPanelSeconds + 1.0));
    game.Frames(2);
    EXPECT_EQ(game.Text("FailBox/Title"), manager->failTitle);
    EXPECT_EQ(game.Text("FailLine"), manager->failLine);
    ASSERT_TRUE(game.Press("FailRestartButton"));
    ASSERT_TRUE(
        game.T().StepUntil([&] { return game.World().FindWithTag("Player") != nullptr; }, 3.0));
    EXPECT_EQ(game.World().ActiveScene().index, 3);
    // Gives the new scene's HUD time to fill in its text before it is read.
    game.Frames(2);
    EXPECT_EQ(game.Text("GrenadeCount"), "3");
}

}  // namespace
