/*
 * Follows the player's control settings and touch layout from the settings store into a running
 * mission. A test writes values through ControlSettings, PlayerControls or the store itself,
 * starts a mission and then reads the look controller, the input system or the placed buttons.
 * Stored values have to be in place before the mission starts, since that is when they are
 * applied; SaveLayout and ResetLayout of PlayerControls also act at once. A restart is played by
 * two sessions on one file, the first closed before the second opens.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/LogCapture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/RectTransform.h"
#include "framework/player/LookController.h"
#include "framework/touch/TouchButton.h"
#include "framework/touch/TouchLayout.h"
#include "framework/touch/TouchStick.h"
#include "game/core/ControlSettings.h"
#include "game/player/PlayerControls.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/game/support/GameSession.h"

using game::ControlSettings;
using game_test::GameSession;

TEST(ControlSettings, TheTuningLastsAcrossARestartAndReachesThePlayersLook) {
    platform_tests::TempFolder folder;
    const std::string path = folder.File("progress.db");
    {
        // The block closes the first session, so the second can know the values only from the
        // file.
        GameSession first(path);
        ControlSettings s = ControlSettings::Load(first.Store());
        EXPECT_EQ(s.lookXPercent, 100) << "never stored: the default";
        // The values differ from one another, so that two settings swapped on the way would show
        // up.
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
    // The store keeps whole percentages and the look controller takes factors: 150 becomes 1.5, 70
    // becomes 0.7 and 60 becomes 0.6.
    EXPECT_FLOAT_EQ(look->sensitivityScale, 1.5f);
    EXPECT_FLOAT_EQ(look->sensitivityScaleY, 0.7f);
    EXPECT_FLOAT_EQ(look->aimScale, 0.6f);
    EXPECT_TRUE(look->invertY);
    EXPECT_EQ(look->curve, framework::LookController::ResponseCurve::Accelerated);
    // One gyro setting is spread over two fields: Always means full scale and no limit to aiming.
    EXPECT_FLOAT_EQ(look->gyroScale, 1.0f);
    EXPECT_FALSE(look->gyroOnlyWhileAiming);
    EXPECT_FALSE(game.World().System<engine::Input>()->HapticsEnabled());
}

TEST(ControlSettings, AStoredValueOutOfRangeIsLoggedAndClamped) {
    engine::SettingsStore store("");
    // One value lies above its range and one below, so both ends are tried. Each goes to the
    // nearest end and not back to its default.
    store.SetInt(ControlSettings::kLookX, 5000);
    store.SetInt(ControlSettings::kAimAssist, -3);
    engine::LogCapture log;
    const ControlSettings s = ControlSettings::Load(store);
    EXPECT_EQ(s.lookXPercent, ControlSettings::kMaxPercent);
    EXPECT_EQ(s.aimAssist, ControlSettings::AimAssist::Off);
    EXPECT_EQ(log.Count("LookSensitivityX = 5000 is out of range"), 1);
}

TEST(ControlSettings, ThePlayersTouchLayoutLastsAcrossARestartAndAResetRestoresTheBuiltOne) {
    platform_tests::TempFolder folder;
    const std::string path = folder.File("progress.db");
    // The button is looked up anew on each call, since the helper serves two sessions and the
    // position changes between calls.
    auto fireCentre = [](GameSession& g) {
        return g.World()
            .Find("Fire Button")
            ->GetComponent<engine::RectTransform>()
            ->AnchoredPosition();
    };
    glm::vec2 built{0.0f};
    {
        GameSession first(path);
        first.Store().SetInt("UnlockedLevels", 19);
        first.PlayMission(1);
        first.Frames(2);
        auto* controls = first.World().FindObjectOfType<game::PlayerControls>();
        ASSERT_NE(controls, nullptr);
        // The built position has to be read before the layout is changed; the mirrored place and
        // the reset are both measured against it.
        built = fireCentre(first);
        framework::TouchLayout layout = controls->Layout();
        layout.Mirror();  // left-handed
        layout.SetOpacity("Fire Button", 0.9f);
        controls->SaveLayout(layout);
        // Mirroring turns the sign of x and leaves y alone, so an offset of (-200, 300) would
        // become (200, 300).
        EXPECT_EQ(fireCentre(first), glm::vec2(-built.x, built.y)) << "applied at once";
    }
    GameSession game(path);
    game.Store().SetInt("UnlockedLevels", 19);
    game.PlayMission(1);
    game.Frames(2);
    EXPECT_EQ(fireCentre(game), glm::vec2(-built.x, built.y));
    EXPECT_FLOAT_EQ(
        game.World().Find("Fire Button")->GetComponent<framework::TouchButton>()->idleAlpha, 0.9f);
    // The stick sits on the other half of the screen from the fire button, so its anchor has to
    // pass the middle, 0.5, when the layout is mirrored.
    auto* stick = game.World().FindObjectOfType<framework::TouchStick>();
    EXPECT_GT(stick->Object().GetComponent<engine::RectTransform>()->AnchorMin().x, 0.5f)
        << "the stick under the right thumb";

    // A reset puts the controls back at once and also clears the stored layout, so the next start
    // does not bring the mirrored one back.
    game.World().FindObjectOfType<game::PlayerControls>()->ResetLayout();
    EXPECT_EQ(fireCentre(game), built);
    EXPECT_EQ(game.Store().GetString(game::ControlSettings::kTouchLayout), "");
}

TEST(ControlSettings, AStoredTouchLayoutThatDoesNotReadLeavesTheBuiltOne) {
    GameSession game;
    game.Store().SetInt("UnlockedLevels", 19);
    // The entry breaks off after two numbers, whereas a control has an anchor, an offset, a size
    // and an opacity.
    game.Store().SetString(game::ControlSettings::kTouchLayout, "v1 stick=L;Fire Button:1,0");
    // The capture starts before the mission does, because the stored layout is read while the
    // mission starts.
    engine::LogCapture log;
    game.PlayMission(1);
    game.Frames(2);
    EXPECT_EQ(log.Count("the stored touch layout does not read"), 1);
    EXPECT_TRUE(game.Shown("Fire Button"));
}

TEST(ControlSettings, AStoredLayoutPlacesTheHudButtonsOfMissionsSurvivalAndTheStory) {
    struct Case {
        const char* mode;
        // Null stands for PlayMission(1), which takes an argument and so does not fit this pointer
        // type.
        void (GameSession::*play)();
        const char* grenade;  // the HUD's button in the grenade slot
    };
    for (const Case& c : {Case{"mission", nullptr, "UseGrenadeButton"},
                          Case{"survival", &GameSession::PlaySurvival, "UseGrenadeButton"},
                          Case{"story", &GameSession::PlayStory, "GrenadeButton"}}) {
        SCOPED_TRACE(c.mode);
        GameSession game;
        game.Store().SetInt("UnlockedLevels", 19);
        framework::TouchLayout layout;
        // The layout is stored under the names of the touch controls. The HUD's own button in the
        // grenade slot has another name, differing by mode, and still has to take the place stored
        // for "Grenade Button".
        layout.controls = {{"Grenade Button", {0.5f, 0.0f}, {-200.0f, 300.0f}, 120.0f, 0.8f},
                           {"Fire Button", {0.5f, 0.0f}, {200.0f, 300.0f}, 130.0f, 0.6f}};
        ControlSettings::SaveLayout(game.Store(), layout);
        if (c.play)
            (game.*c.play)();
        else
            game.PlayMission(1);
        game.Frames(2);
        engine::SceneObject* hud = game.World().FindWithTag("HudMenu");
        ASSERT_NE(hud, nullptr);
        // The search starts at the HUD, to get its own button and not the touch control it
        // replaces.
        const engine::SceneObject* grenade = hud->FindChild(c.grenade);
        ASSERT_NE(grenade, nullptr);
        const auto* rect = grenade->GetComponent<engine::RectTransform>();
        EXPECT_EQ(rect->AnchorMin(), glm::vec2(0.5f, 0.0f));
        EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(-200.0f, 300.0f));
        // A control's size is one number, used for both width and height.
        EXPECT_EQ(rect->SizeDelta(), glm::vec2(120.0f));
        const auto* fire = game.World().Find("Fire Button")->GetComponent<engine::RectTransform>();
        EXPECT_EQ(fire->AnchoredPosition(), glm::vec2(200.0f, 300.0f));
        // A slot whose face is hidden (no medikits: the buy face shows) is still read.
        const framework::TouchLayout now =
            game.World().FindObjectOfType<game::PlayerControls>()->Layout();
        EXPECT_NE(now.Find("Medikit Button"), nullptr);
        // Reading back gives the slot's name again, not the HUD button's, so a layout can be saved
        // and loaded repeatedly.
        EXPECT_EQ(now.Find("Grenade Button")->offset, glm::vec2(-200.0f, 300.0f));
    }
}
