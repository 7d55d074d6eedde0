/*
 * Drives the main menu through a whole game session: the cash it shows, the quit panels the back
 * key opens, and the two buttons that lead to the armory. Menus are counted by tag, so a copy too
 * many fails a test just as a missing one does.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQuery.h"
#include "game/core/Constants.h"
#include "tests/game/support/GameSession.h"
#include "tests/support/UiDriver.h"

using game_test::GameSession;

TEST(MainMenu, AFreshInstallIsGiven3000AndStoredCashIsNeverSeededAgain) {
    GameSession game;
    EXPECT_EQ(game.Text("TotalCash"), "3000");
    EXPECT_EQ(game.Store().GetInt("TotalCash"), 3000);
    EXPECT_EQ(game::Constants::sceneToLoad, 0);

    // The sum changes while the menu is up. The trip to the armory and back makes the menu show
    // cash anew, and it must be 1234, not 3000.
    game.Store().SetInt("TotalCash", 1234);
    ASSERT_TRUE(game.Press("PlayButton"));
    ASSERT_TRUE(game.Press("ArmoryBackButton"));
    game.Seconds(0.4);  // the armory leaves after 0.3 s
    ASSERT_TRUE(game.Shown("MainMenu"));
    EXPECT_EQ(game.Text("TotalCash"), "1234");
}

TEST(MainMenu, TheBackKeyStacksQuitPanelsAndNoClosesOnlyTheTopOne) {
    GameSession game;
    game.BackKey();
    game.BackKey();
    ASSERT_EQ(game.CountTagged("QuitMenu"), 2);
    engine::SceneObject* first = game.World().FindAllWithTag("QuitMenu").front();

    // Both panels have a No button at the same place: the touch reaches the top one.
    const auto nos = engine::UiQuery::Objects(game.World(), "QuitNoButton");
    ASSERT_EQ(nos.size(), 2u);
    // Two buttons share the name, so the tap goes to a place on the screen and the UI decides
    // which one gets it.
    testing_support::UiDriver::Tap(
        game.T(),
        engine::UiQuery::ScreenCentre(*nos.front()->GetComponent<engine::RectTransform>()));
    game.Frames(1);
    ASSERT_EQ(game.CountTagged("QuitMenu"), 1);
    EXPECT_EQ(game.World().FindWithTag("QuitMenu"), first);

    ASSERT_TRUE(game.Press("QuitYesButton"));
    EXPECT_TRUE(game.World().QuitRequested());
}

TEST(MainMenu, ArmoryAndPlayBothOpenTheArmoryInPlaceOfTheMenu) {
    for (const char* button : {"PlayButton", "ArmoryButton"}) {
        SCOPED_TRACE(button);
        // The first button replaces the menu, so the second needs a session of its own.
        GameSession game;
        ASSERT_TRUE(game.Press(button));
        EXPECT_EQ(game.CountTagged("MainMenu"), 0);
        EXPECT_EQ(game.CountTagged("InventoryMenu"), 1);
    }
}
