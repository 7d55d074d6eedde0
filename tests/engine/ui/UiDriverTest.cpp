/*
 * Checks how UiDriver finds a button by name or path end, and that it reports a test failure
 * instead of clicking when the name is ambiguous, absent or covered.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "tests/engine/ui/UiScene.h"

using namespace engine;
using testing_support::UiDriver;
using ui_test::UiScene;

TEST(UiDriver, PressesTheOneButtonWhoseNameOrPathEndsWithTheName) {
    UiScene s;
    int main = 0, pause = 0;
    SceneObject& mainMenu = s.Rect("MainMenu", {640, 360}, {1280, 720});
    SceneObject& pauseMenu = s.Rect("PauseMenu", {640, 360}, {1280, 720});
    s.AddButton("Play", {300, 300}, {100, 50}, &main, &mainMenu);
    s.AddButton("Play", {900, 300}, {100, 50}, &pause, &pauseMenu);
    auto& label =
        s.Rect("Label", {0, 0}, {100, 50}, s.t->Find("Canvas/MainMenu/Play")).AddComponent<Text>();
    label.SetText("PLAY");

    EXPECT_TRUE(UiDriver::Press(s.t, "PauseMenu/Play"));
    EXPECT_EQ(pause, 1);
    EXPECT_EQ(main, 0);
    EXPECT_EQ(UiDriver::TextOf(s.t.GetWorld(), "MainMenu/Play"), "PLAY") << "a button's label";
    // "Menu/Play" is a textual ending of "MainMenu/Play", but the match has to begin at a path
    // separator.
    EXPECT_FALSE(UiQuery::Matches(*s.t->Find("Canvas/MainMenu/Play"), "Menu/Play"))
        << "whole names only";

    EXPECT_NONFATAL_FAILURE(UiDriver::Press(s.t, "Play"), "2 pressable buttons match 'Play'");
    // With one menu inactive the short name is unique again.
    pauseMenu.SetActive(false);
    EXPECT_TRUE(UiDriver::Press(s.t, "Play"));
    EXPECT_EQ(main, 1);
    EXPECT_NONFATAL_FAILURE(UiDriver::Press(s.t, "Quit"), "no active object 'Quit'");

    // Added last under the canvas, the panel draws over both menus and takes the touch.
    s.Panel("Popup", {640, 360}, {1280, 720});
    EXPECT_NONFATAL_FAILURE(UiDriver::Press(s.t, "Play"), "covered by Canvas/Popup");
    EXPECT_EQ(main, 1);
}
