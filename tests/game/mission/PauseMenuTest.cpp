/*
 * Opens the pause menu by button, back key and system event, and checks what it does to time,
 * sound, stored progress and the mission behind it. A normal pause lets the game run for 1.5 s
 * before the menu opens and the time scale drops to zero, while going to the background or losing
 * focus opens it at once. Most checks therefore step time past that delay or read the state
 * straight after an event. The last test watches the drawn frames through an engine system of its
 * own.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SdlEvents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "framework/weapons/PlayerWeaponSet.h"
#include "framework/weapons/WeaponHandler.h"
#include "game/core/Constants.h"
#include "game/mission/GamePausedMenuListener.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/game/support/GameSession.h"

using game::Constants;
using game_test::GameSession;

namespace {

// The pause menu open over `mission`, 1.5 s after the HUD's pause.
void Pause(GameSession& game, int mission) {
    game.Store().SetInt("UnlockedLevels", 19);
    game.PlayMission(mission);
    game.Seconds(0.5);  // the loading screen goes
    // A failed ASSERT in this helper returns from the helper only, so the calling test still runs
    // on.
    ASSERT_TRUE(game.Press("PauseButton"));
    // Just over the 1.5 s delay, so the menu is open and the time has stopped.
    game.Seconds(1.6);
    ASSERT_EQ(game.CountTagged("PausedMenu"), 1);
}

}  // namespace

TEST(PauseMenu, RestartRebuildsTheMissionBeingPlayed) {
    GameSession game;
    Pause(game, 7);
    const int enemies = game.CountTagged("Flesh");
    ASSERT_GT(enemies, 1);
    // The open menu holds the time at zero. It runs only for this kill and is stopped again, so
    // that Restart is pressed in a paused game.
    game.World().clock.SetTimeScale(1.0f);
    game.KillEnemy();
    game.World().clock.SetTimeScale(0.0f);
    // Shows that the mission has changed since it was built, so the full count after the restart
    // means a new one.
    EXPECT_EQ(Constants::enemiesLeft, enemies - 1);

    ASSERT_TRUE(game.Press("PauseRestartButton"));
    ASSERT_TRUE(game.T().StepUntil([&] { return game.World().Find("Mission07") != nullptr; }, 3.0));
    game.Frames(2);
    EXPECT_EQ(game.CountTagged("PausedMenu"), 0);
    EXPECT_EQ(Constants::enemiesLeft, enemies) << "a mission afresh";
    EXPECT_EQ(game.World().clock.TimeScale(), 1.0f) << "the new player starts the time";
    EXPECT_NE(game.World().FindWithTag("HudMenu"), nullptr);
}

TEST(PauseMenu, MenuLetsTheGameRunBehindItsPanelForTwoSecondsThenLeaves) {
    GameSession game;
    Constants::firstTime = true;  // the last clear screen was left with Next
    Pause(game, 1);
    game.Store().SetInt("TotalCash", 4321);  // a reward paid while the menu is open
    // The cash text is refreshed by this call, after the store has changed.
    game::GamePausedMenuListener::Instance->UpdateCashStatus();
    EXPECT_EQ(game.Text("PauseCash"), "4321");

    ASSERT_TRUE(game.Press("PauseMenuButton"));
    EXPECT_EQ(Constants::sceneToLoad, 0);
    EXPECT_EQ(game.World().clock.TimeScale(), 1.0f);
    EXPECT_TRUE(game.Shown("GamePauseMenu/LoadingPanel"));
    // Game time follows the time scale, so it would stand still if the menu kept the game paused.
    // Of the 1.9 s stepped, at least 1.8 s have to arrive.
    const double from = game.World().clock.GameTime();
    game.Seconds(1.9);
    EXPECT_GT(game.World().clock.GameTime(), from + 1.8) << "the mission runs on behind it";
    EXPECT_EQ(game.World().ActiveScene().name, "Chapters");
    ASSERT_TRUE(
        game.T().StepUntil([&] { return game.World().ActiveScene().name == "MainMenu"; }, 1.0));
    game.Frames(3);
    EXPECT_TRUE(Constants::firstTime) << "left as it was";
    EXPECT_EQ(game.CountTagged("ModeMenu"), 1);
}

namespace {

// Passes the event straight to the dispatcher without stepping a frame, so a check right after it
// sees what the handler did by itself. The windowEvent value matters only for SDL_WINDOWEVENT.
void Send(GameSession& game, Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event e{};
    e.type = type;
    e.window.event = windowEvent;
    app::SdlEvents::Dispatch(game.World(), e);
}

bool Muted(GameSession& game) {
    return game.World().System<engine::AudioSystem>()->Muted();
}

}  // namespace

TEST(PauseMenu, GoingToTheBackgroundPausesAtOnceMutesAndLeavesProgressOnDisk) {
    platform_tests::TempFolder folder;
    const std::string path = folder.File("progress.db");
    // Uses a real file, so that a second store can open the same path and see what has reached the
    // disk.
    GameSession game(path);
    game.Store().SetInt("UnlockedLevels", 19);
    game.PlayMission(3);
    game.Seconds(0.5);
    game.Store().SetInt("TotalCash", 7777);  // written this frame, not committed yet

    Send(game, SDL_APP_WILLENTERBACKGROUND);
    {
        // The short timeout keeps the second store from waiting long for that lock. The block
        // closes this store before the game goes on.
        engine::SettingsStore::Options quick;  // the running game holds the write lock
        quick.file.busyTimeoutMs = 50;
        engine::SettingsStore reopened(path, quick);  // as if the phone killed the app now
        EXPECT_EQ(reopened.GetInt("TotalCash", 0), 7777);
    }
    EXPECT_EQ(game.CountTagged("PausedMenu"), 1) << "no 1.5 s of play while away";
    EXPECT_EQ(game.World().clock.TimeScale(), 0.0f);
    EXPECT_TRUE(Muted(game));
    EXPECT_FALSE(game.Shown("HudMenu"));

    Send(game, SDL_APP_DIDENTERFOREGROUND);
    // A second in the foreground gives a wrong automatic resume time to show.
    game.Seconds(1.0);
    EXPECT_FALSE(Muted(game));
    EXPECT_EQ(game.CountTagged("PausedMenu"), 1) << "nothing resumes by itself";
    EXPECT_EQ(game.World().clock.TimeScale(), 0.0f);
}

TEST(PauseMenu, LosingFocusCutsAPauseOnItsWayShortAndLeavesAStoppedShopAlone) {
    GameSession game;
    game.Store().SetInt("UnlockedLevels", 19);
    // Both keys are set before the mission starts, so the HUD is built with the shop button.
    game.Store().SetInt("FirstGranade", 1);  // the HUD offers the grenade shop
    game.Store().SetInt("TotalGranades", 0);
    game.PlayMission(1);
    game.Seconds(0.5);
    ASSERT_TRUE(game.Press("PauseButton"));
    game.Seconds(0.5);  // the loading panel shows, the game runs
    Send(game, SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(game.CountTagged("PausedMenu"), 1);
    EXPECT_EQ(game.World().clock.TimeScale(), 0.0f);
    // With the 0.5 s before the event this makes 2 s since the press, past the 1.5 s at which the
    // first routine would have opened its menu.
    game.Seconds(1.5);  // the cut routine opens no second menu
    EXPECT_EQ(game.CountTagged("PausedMenu"), 1);
    EXPECT_FALSE(game.Shown("LoadingPanel"));
    Send(game, SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(game.Press("PauseResumeButton"));

    ASSERT_TRUE(game.Press("BuyGrenadeButton"));
    ASSERT_EQ(game.World().clock.TimeScale(), 0.0f);
    Send(game, SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    game.Frames(2);
    EXPECT_EQ(game.CountTagged("PausedMenu"), 0) << "the shop already stopped the game";
    EXPECT_EQ(game.CountTagged("GranadeMenu"), 1);
}

TEST(PauseMenu, TheBackKeyOpensThePauseMenuInPlayAndResumesFromIt) {
    GameSession game;
    game.Store().SetInt("UnlockedLevels", 19);
    game.PlayMission(1);
    game.Seconds(0.5);
    // The second round shows that a pause and resume leave the back key ready to work again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        game.BackKey();
        game.Seconds(1.6);
        ASSERT_EQ(game.CountTagged("PausedMenu"), 1);
        ASSERT_EQ(game.World().clock.TimeScale(), 0.0f);

        ASSERT_TRUE(game.Press("PauseGrenadeShopButton"));
        game.BackKey();  // the shop over the menu has the key
        EXPECT_EQ(game.CountTagged("PausedMenu"), 1);
        // The shop has to close first, or the next back key would not reach the pause menu.
        ASSERT_TRUE(game.Press("GrenadeCloseButton"));

        game.BackKey();
        game.Frames(2);
        EXPECT_EQ(game.CountTagged("PausedMenu"), 0);
        EXPECT_EQ(game.World().clock.TimeScale(), 1.0f);
        EXPECT_TRUE(game.Shown("HudMenu")) << "and the key that resumed does not pause again";
    }
}

namespace {

// Looks at each frame as it is drawn: the main camera's height above the player's feet and
// whether the gun in hand is shown.
class DrawnView : public engine::EngineSystem {
public:
    struct Frame {
        std::string scene;
        float eyeHeight = 0.0f;
        bool gunShown = false;
    };
    std::vector<Frame> frames;  // those with a player in view

    void Render(engine::World& world) override {
        engine::SceneObject* camera = world.FindWithTag("MainCamera");
        engine::SceneObject* player = world.FindWithTag("Player");
        engine::SceneObject* holder = world.Find("FPS Weapons");
        // Each missing link gives a null pointer and so gunShown = false. The frame is still
        // recorded, and a missing gun fails the test instead of being skipped.
        const auto* set = holder ? holder->GetComponent<framework::PlayerWeaponSet>() : nullptr;
        const framework::WeaponHandler* gun = set ? set->CurrentWeaponHandler() : nullptr;
        // Frames without a camera or an active player, as during the scene change, are left out.
        if (!camera || !player || !player->ActiveInHierarchy()) return;
        frames.push_back({world.ActiveScene().name,
                          camera->transform.Position().y - player->transform.Position().y,
                          gun && gun->model && gun->model->ActiveInHierarchy()});
    }
};

}  // namespace

TEST(PauseMenu, EveryFrameAfterRestartLooksFromTheEyesWithTheGunInHand) {
    GameSession game;
    Pause(game, 1);
    // Added only after the menu is open, so the frames of the first start are not recorded.
    auto& view = game.World().AddSystem<DrawnView>();
    ASSERT_TRUE(game.Press("PauseRestartButton"));
    game.Frames(40);
    // Some of the 40 frames may have no player, but more than 30 must be recorded; with an empty
    // list the loop below would check nothing.
    ASSERT_GT(view.frames.size(), 30u);
    for (std::size_t i = 0; i < view.frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        // Holds from the first recorded frame, so a camera that starts at the player's feet and
        // rises later would fail.
        EXPECT_GT(view.frames[i].eyeHeight, 1.4f);
        EXPECT_TRUE(view.frames[i].gunShown);
    }
}
