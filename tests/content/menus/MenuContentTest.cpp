/*
 * Builds each menu screen from its path in a fresh game session and checks the object tree that
 * results: the root's tag, its canvas, and buttons that have a click handler and a name of their
 * own ending in "Button".
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "tests/game/support/GameSession.h"

using game_test::GameSession;

TEST(MenuContent, EveryScreenBuildsCleanlyWithItsRootTagAndNamedButtons) {
    struct Screen {
        const char* path;
        const char* tag;
    };
    for (const Screen& s :
         {Screen{"Menus/MainMenu", "MainMenu"}, Screen{"Menus/Inventory", "InventoryMenu"},
          Screen{"Menus/ModeSelectionMenu", "ModeMenu"}, Screen{"Menus/QuitMenu", "QuitMenu"},
          Screen{"Menus/LevelClearMenu", "ClearMenu"}, Screen{"Menus/LevelFailMenu", "FailedMenu"},
          Screen{"Menus/Loading", "Untagged"}}) {
        SCOPED_TRACE(s.path);
        GameSession game;
        // Setting up the session may log messages of its own. Emptying the capture here makes the
        // count at the end cover just this screen's build and its first two frames.
        game.T().Captured().Clear();
        engine::SceneObject* root = game.World().Instantiate(s.path);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->Tag(), s.tag);
        EXPECT_NE(root->GetComponent<engine::Canvas>(), nullptr) << "a screen of its own";
        std::set<std::string> names;
        for (engine::Button* button : root->GetComponentsInChildren<engine::Button>(true)) {
            const std::string& name = button->Object().Name();
            EXPECT_TRUE(name.ends_with("Button")) << name;
            EXPECT_TRUE(names.insert(name).second) << "two buttons named " << name;
            EXPECT_GT(button->onClick.Count(), 0) << name << " does nothing";
        }
        game.Frames(2);
        EXPECT_EQ(game.T().Captured().Count("", spdlog::level::warn), 0);
    }
}
