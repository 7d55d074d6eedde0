#pragma once
// The effects' screenshot tests: mission 11 in a window of `size`, the player (who takes no
// harm) `distance` metres from the rocket launcher, looking at it, half a second settled.
// Returns the window (empty where there is no GL context) and the target.
#include <cmath>
#include <glm/geometric.hpp>
#include <memory>

#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "framework/player/PlayerMotor.h"
#include "framework/player/PlayerVitals.h"
#include "tests/game/support/GameSession.h"
#include "tests/game/support/GameWindow.h"

namespace game_test {

inline std::unique_ptr<GameWindow> TargetInView(GameSession& game, glm::ivec2 size, float distance,
                                                engine::SceneObject*& target) {
    game.Store().SetInt("UnlockedLevels", 10);
    game.PlayMission(11);
    // The window opens once the mission is on: the menus on the way need no drawing.
    std::unique_ptr<GameWindow> window = GameWindow::Open(game, size);
    if (!window) return window;
    target = game.World().FindWithTag("Explodeable");
    engine::SceneObject* player = game.World().FindWithTag("Player");
    EXPECT_TRUE(target && player);
    if (!target || !player) return nullptr;
    player->GetComponent<framework::PlayerVitals>()->blocking = true;
    const glm::vec3 aim = target->transform.Position();
    glm::vec3 from = aim + glm::vec3(0.0f, 0.0f, -distance);
    from.y = 0.0f;
    const glm::vec3 d = aim - from;
    player->GetComponent<framework::PlayerMotor>()->Teleport(from,
                                                             glm::degrees(std::atan2(d.x, d.z)));
    game.Seconds(0.5);
    return window;
}

}  // namespace game_test
