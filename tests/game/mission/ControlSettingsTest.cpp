#include <gtest/gtest.h>

#include <string>

#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/SettingsStore.h"
#include "framework/player/LookController.h"
#include "game/core/ControlSettings.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/game/support/GameSession.h"

using game::ControlSettings;
using game_test::GameSession;

TEST(ControlSettings, TheTuningLastsAcrossARestartAndReachesThePlayersLook) {
    platform_tests::TempFolder folder;
    const std::string path = folder.File("progress.db");
    {
        GameSession first(path);
        ControlSettings s = ControlSettings::Load(first.Store());
        EXPECT_EQ(s.lookXPercent, 100) << "never stored: the default";
        s.lookXPercent = 150;
        s.lookYPercent = 70;
        s.aimPercent = 60;
        s.invertY = true;
        s.accelerated = true;
        s.gyro = ControlSettings::Gyro::Always;
        s.haptics = false;
        s.Save(first.Store());
    }
    GameSession game(path);
    game.Store().SetInt("UnlockedLevels", 19);
    game.PlayMission(2);
    game.Frames(3);
    auto* look = game.World().FindObjectOfType<framework::LookController>();
    ASSERT_NE(look, nullptr);
    EXPECT_FLOAT_EQ(look->sensitivityScale, 1.5f);
    EXPECT_FLOAT_EQ(look->sensitivityScaleY, 0.7f);
    EXPECT_FLOAT_EQ(look->aimScale, 0.6f);
    EXPECT_TRUE(look->invertY);
    EXPECT_EQ(look->curve, framework::LookController::ResponseCurve::Accelerated);
    EXPECT_FLOAT_EQ(look->gyroScale, 1.0f);
    EXPECT_FALSE(look->gyroOnlyWhileAiming);
    EXPECT_FALSE(game.World().System<engine::Input>()->HapticsEnabled());
}

TEST(ControlSettings, AStoredValueOutOfRangeIsLoggedAndClamped) {
    engine::SettingsStore store("");
    store.SetInt(ControlSettings::kLookX, 5000);
    store.SetInt(ControlSettings::kAimAssist, -3);
    engine::LogCapture log;
    const ControlSettings s = ControlSettings::Load(store);
    EXPECT_EQ(s.lookXPercent, ControlSettings::kMaxPercent);
    EXPECT_EQ(s.aimAssist, ControlSettings::AimAssist::Off);
    EXPECT_EQ(log.Count("LookSensitivityX = 5000 is out of range"), 1);
}
