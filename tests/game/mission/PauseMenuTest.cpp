#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "game/core/Constants.h"
#include "game/mission/GamePausedMenuListener.h"
#include "tests/game/support/GameSession.h"

using game::Constants;
using game_test::GameSession;

namespace {

// The pause menu open over `mission`, 1.5 s after the HUD's pause.
void Pause(GameSession& game, int mission) {
    game.Store().SetInt("UnlockedLevels", 19);
    game.PlayMission(mission);
    game.Seconds(0.5);  // the loading screen goes
    ASSERT_TRUE(game.Press("PauseButton"));
    game.Seconds(1.6);
    ASSERT_EQ(game.CountTagged("PausedMenu"), 1);
}

}  // namespace

TEST(PauseMenu, RestartRebuildsTheMissionBeingPlayed) {
    GameSession game;
    Pause(game, 7);
    const int enemies = game.CountTagged("Flesh");
    ASSERT_GT(enemies, 1);
    game.World().clock.SetTimeScale(1.0f);
    game.KillEnemy();
    game.World().clock.SetTimeScale(0.0f);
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
    game::GamePausedMenuListener::Instance->UpdateCashStatus();
    EXPECT_EQ(game.Text("PauseCash"), "4321");

    ASSERT_TRUE(game.Press("PauseMenuButton"));
    EXPECT_EQ(Constants::sceneToLoad, 0);
    EXPECT_EQ(game.World().clock.TimeScale(), 1.0f);
    EXPECT_TRUE(game.Shown("GamePauseMenu/LoadingPanel"));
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
