/*
 * Plays mission 1 through a virtual gamepad, from walking and shooting to the pause menu. Each
 * step sets the pad's state, advances the session so that the world can react, and then checks the
 * player, the gun or the menu. All steps share one session, so each starts from what the one
 * before left.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiNavigator.h"
#include "framework/weapons/PlayerWeaponSet.h"
#include "framework/weapons/WeaponHandler.h"
#include "tests/game/support/GameSession.h"
#include "tests/support/VirtualPad.h"

using engine::GamepadAxis;
using engine::GamepadButton;
using game_test::GameSession;
using testing_support::VirtualPad;

TEST(GamepadPlay, APadMovesTheCommandoFiresHisGunAndWorksThePauseMenu) {
    GameSession game;
    ASSERT_TRUE(game.World().System<engine::Input>()->EnableDevices());
    VirtualPad pad;
    game.PlayMission(1);
    // With the soldiers gone, none can disturb the walk and the shots measured below.
    for (engine::SceneObject* soldier : game.World().FindAllWithTag("Flesh"))
        game.World().Destroy(soldier);
    game.Seconds(0.5);
    engine::SceneObject* player = game.World().FindWithTag("Player");
    ASSERT_NE(player, nullptr);

    const glm::vec3 from = player->transform.Position();
    pad.SetAxis(GamepadAxis::LeftY, 1.0f);
    game.Seconds(1.0);
    // The stick is centred again, or the walk would go on through the shooting.
    pad.SetAxis(GamepadAxis::LeftY, 0.0f);
    EXPECT_GT(glm::distance(player->transform.Position(), from), 1.5f);

    auto* weapons = game.World().FindObjectOfType<framework::PlayerWeaponSet>();
    ASSERT_NE(weapons, nullptr);
    framework::WeaponHandler* gun = weapons->CurrentWeaponHandler();
    ASSERT_NE(gun, nullptr);
    const int rounds = gun->bulletsLeft;
    pad.SetAxis(GamepadAxis::RightTrigger, 1.0f);
    game.Seconds(0.5);
    pad.SetAxis(GamepadAxis::RightTrigger, 0.0f);
    EXPECT_LT(gun->bulletsLeft, rounds);

    // A tap needs one frame with the button down and one with it up. Without the second, two taps
    // of DpadDown would be one long press.
    auto tap = [&](GamepadButton b) {
        pad.SetButton(b, true);
        game.Frames(1);
        pad.SetButton(b, false);
        game.Frames(1);
    };
    tap(GamepadButton::Start);
    game.Seconds(1.6);
    ASSERT_EQ(game.CountTagged("PausedMenu"), 1);
    // Two steps down and one up try both directions of the focus.
    tap(GamepadButton::DpadDown);
    tap(GamepadButton::DpadDown);
    tap(GamepadButton::DpadUp);
    auto* nav = game.World().System<engine::UiNavigator>();
    ASSERT_NE(nav->Focused(), nullptr);
    EXPECT_EQ(nav->Focused()->Object().Name(), "PauseResumeButton");
    tap(GamepadButton::A);
    EXPECT_EQ(game.CountTagged("PausedMenu"), 0);
    EXPECT_EQ(game.World().clock.TimeScale(), 1.0f);
    EXPECT_EQ(nav->Focused(), nullptr) << "the HUD takes no focus";
}
