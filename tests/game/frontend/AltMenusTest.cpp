/*
 * Drives the alternative menu screens through whole game sessions: buttons are pressed by name,
 * then the open screens, the settings store and the message panel are checked. Screens are told
 * apart by tag, so a count of 0 for one and 1 for the next shows that the first closed and the
 * second opened. Each session is made anew, and progress is written to its store before the screen
 * that reads it is opened. The message tests depend on game time and move it on in steps chosen
 * around the two seconds a message lasts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQuery.h"
#include "game/core/Constants.h"
#include "tests/game/support/GameSession.h"

using game_test::GameSession;

namespace {

// The game-mode screen of the alternative family over the main menu, as its vehicle
// screen's back button opens it.
void OpenModes(GameSession& game) {
    game.World().Instantiate("Menu/VahicleSelectionSky");
    game.Frames(1);
    ASSERT_TRUE(game.Press("back"));
    ASSERT_EQ(game.CountTagged("VahicleSelection"), 0);
    ASSERT_EQ(game.CountTagged("GameModeSelection"), 1);
}

// A name that is missing or found more than once gives -1, a place left of the screen.
float CentreX(GameSession& game, const char* name) {
    const auto objects = engine::UiQuery::Objects(game.World(), name);
    if (objects.size() != 1) return -1.0f;
    return engine::UiQuery::ScreenCentre(*objects.front()->GetComponent<engine::RectTransform>()).x;
}

}  // namespace

TEST(GameModeSelection, OneOnOneIsChosenAndClosesTheScreen) {
    GameSession game;
    OpenModes(game);
    ASSERT_TRUE(game.Press("OneOnOne"));
    game.Frames(1);
    EXPECT_EQ(game.CountTagged("GameModeSelection"), 0);
    // One-on-one is stored as 0, so the fallback of -1 tells a stored choice from none at all.
    EXPECT_EQ(game.Store().GetInt("GameMode", -1), 0);
    EXPECT_EQ(game.Store().GetInt("scene"), 1);
    EXPECT_EQ(game::Constants::sceneToLoad, 1);
    EXPECT_EQ(game::Constants::LS_BackButton, 0);
}

TEST(GameModeSelection, ASecondPressOfALockedModeRestartsItsMessageForTwoSeconds) {
    GameSession game;
    OpenModes(game);
    EXPECT_FALSE(game.Shown("ModeDialog"));
    ASSERT_TRUE(game.Press("TagTeam"));
    EXPECT_EQ(game.Text("ModeDialog"),
              "Unlock All Enemy Characters of One-On-One Mode to Unlock TagTeam Mode");
    game.Seconds(1.5);
    ASSERT_TRUE(game.Press("TagTeam"));
    game.Seconds(1.0);
    EXPECT_TRUE(game.Shown("ModeDialog")) << "2.5 s after the first press, 1 s after the second";
    // The second press came at 1.5 s, so its two seconds end at 3.5 s; this check is at 3.6 s.
    game.Seconds(1.1);
    EXPECT_FALSE(game.Shown("ModeDialog"));
}

// The timer belongs to the button and not to the panel: a press on another button changes the text
// but does not stop the first one's countdown. At 2.1 s the second message is only 1.1 s old and
// is hidden all the same.
TEST(GameModeSelection, AnotherButtonsMessageReplacesTheTextButTheFirstStillHidesThePanel) {
    GameSession game;
    OpenModes(game);
    ASSERT_TRUE(game.Press("TagTeam"));
    game.Seconds(1.0);
    ASSERT_TRUE(game.Press("RoyalRumble"));
    EXPECT_EQ(game.Text("ModeDialog"),
              "Unlock All Teams of Tag-Team Mode to Unlock RoyalRumble Mode");
    game.Seconds(1.1);
    EXPECT_FALSE(game.Shown("ModeDialog")) << "hidden 2 s after the first press";
}

TEST(GameModeSelection, NextDoesNothingAndBackOpensTheFamilysMainMenu) {
    GameSession game;
    OpenModes(game);
    ASSERT_TRUE(game.Press("NextButton"));
    game.Seconds(0.5);
    EXPECT_EQ(game.CountTagged("GameModeSelection"), 1);
    EXPECT_FALSE(game.Shown("ModeDialog"));
    ASSERT_TRUE(game.Press("GameModeSelection/BackButton"));
    game.Frames(1);
    EXPECT_EQ(game.CountTagged("GameModeSelection"), 0);
    EXPECT_EQ(game.CountTagged("MainMenu"), 2) << "the one below and the one back opened";
}

TEST(VahicleSelection, PlayOpensTheLevelsWhoseLocksFollowTheStoredSkyProgress) {
    struct Row {
        int unlocked, current;
        int storedUnlocked, storedCurrent, open;
        float dial;
    };
    // Stored progress is kept within 0 to 11 and the current level is at least 1, so 15 becomes 11
    // and a current level of 0 becomes 1. One level more than the stored progress is open: 4 opens
    // 5. The dial turns 15 degrees a level from -16: level 3 gives -16 + 2 * 15 = 14.
    const Row rows[] = {
        {0, 0, 0, 1, 1, -16.0f},
        {15, 3, 11, 3, 12, 14.0f},
        {4, 2, 4, 2, 5, -1.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.unlocked);
        GameSession game;
        game.Store().SetInt("UnlockedLevelsSky", row.unlocked);
        game.Store().SetInt("CurrentLevelSky", row.current);
        game.World().Instantiate("Menu/VahicleSelectionSky");
        game.Frames(1);
        ASSERT_TRUE(game.Press("play"));
        game.Frames(1);
        EXPECT_EQ(game.CountTagged("VahicleSelection"), 0);
        ASSERT_EQ(game.CountTagged("LevelSelectionSky"), 1);
        EXPECT_EQ(game.Store().GetInt("UnlockedLevelsSky"), row.storedUnlocked);
        EXPECT_EQ(game.Store().GetInt("CurrentLevelSky"), row.storedCurrent);
        int open = 0;
        for (int i = 1; i <= 12; ++i) {
            const bool locked = game.Shown("SkyLevel" + std::to_string(i) + "Button/Lock");
            EXPECT_EQ(locked, i > row.open) << "level " << i;
            open += !locked;
        }
        EXPECT_EQ(open, row.open);
        const glm::quat turned = game.World().Find("LevelDial")->transform.LocalRotation();
        const glm::quat want = glm::angleAxis(glm::radians(row.dial), glm::vec3(0.0f, 1.0f, 0.0f));
        // A quaternion and its negative are the same turn, so the size of the dot product is
        // compared and not its sign.
        EXPECT_NEAR(std::abs(glm::dot(turned, want)), 1.0f, 1e-5f);
    }
}

TEST(VahicleSelection, APressedLevelIsSnappedToTheMiddleOfTheStrip) {
    GameSession game;
    game.World().Instantiate("Menu/LevelSelectionSky");
    game.Frames(1);
    const float middle = CentreX(game, "LevelScroll");
    EXPECT_GT(CentreX(game, "SkyLevel4Button"), middle + 100.0f);
    // Level 4 starts well right of the middle, so the strip has to move for it; level 3 is then
    // pressed with the strip already moved.
    ASSERT_TRUE(game.Press("SkyLevel4Button"));
    EXPECT_NEAR(CentreX(game, "SkyLevel4Button"), middle, 0.5f);
    ASSERT_TRUE(game.Press("SkyLevel3Button"));
    EXPECT_NEAR(CentreX(game, "SkyLevel3Button"), middle, 0.5f);
}
