#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/UiQuery.h"
#include "game/core/Constants.h"
#include "game/frontend/ChaptersDescriptionScript.h"
#include "game/frontend/LevelSelectionListener.h"
#include "game/frontend/MissionsPanelScript.h"
#include "game/frontend/ModeDescription.h"
#include "tests/game/support/GameSession.h"

using game::Constants;
using game_test::GameSession;

namespace {

// From the main menu to the mode menu, through the armory.
void OpenModeMenu(GameSession& game) {
    ASSERT_TRUE(game.Press("PlayButton"));
    ASSERT_TRUE(game.Press("ArmoryPlayButton"));
    ASSERT_EQ(game.CountTagged("ModeMenu"), 1);
}

void OpenChapter(GameSession& game, int chapter) {
    ASSERT_TRUE(game.Press("MissionModeButton"));
    ASSERT_TRUE(game.Press("ModePlayButton"));
    ASSERT_TRUE(game.Press("Chapter" + std::to_string(chapter) + "Button"));
    ASSERT_TRUE(game.Press("ChapterPlayButton"));
}

bool Locked(GameSession& game, int mission) {
    const int chapter = (mission - 1) / 5 + 1;
    engine::SceneObject* menu = game.World().FindWithTag("ModeMenu");
    engine::SceneObject* button =
        menu ? menu->FindChild("Content/ChaptersPanel/Chapter" + std::to_string(chapter) +
                               "Missions/Mission" + std::to_string(mission) + "Button")
             : nullptr;
    EXPECT_NE(button, nullptr) << mission;
    return button && button->Children().front()->ActiveSelf();
}

int BadgesShown(GameSession& game) {
    int shown = 0;
    for (int k = 1; k <= 4; ++k)
        shown += game.Shown("Chapter" + std::to_string(k) + "Completed") ? 1 : 0;
    return shown;
}

}  // namespace

TEST(ModeMenu, AFirstRunOpensOnlyMissionOneAndALockedMissionRefusesSelection) {
    GameSession game;
    OpenModeMenu(game);
    EXPECT_EQ(game.Store().GetInt("CurrentLevel"), 1);
    EXPECT_EQ(Constants::selectedLevel, 1);
    EXPECT_FALSE(Locked(game, 1));
    for (int mission = 2; mission <= 20; ++mission) EXPECT_TRUE(Locked(game, mission)) << mission;

    OpenChapter(game, 1);
    ASSERT_TRUE(game.Press("Mission2Button"));
    EXPECT_FALSE(game.Shown("MissionsPanel"));
    EXPECT_EQ(game.Store().GetInt("CurrentLevel"), 1);
    EXPECT_EQ(Constants::selectedLevel, 1);
}

TEST(ModeMenu, StoredProgressDecidesLocksBadgesAndWhichMissionsCanBeChosen) {
    struct Case {
        int stored;    // "UnlockedLevels" before the menu opens
        int readBack;  // after it started
        int lastOpen;
        int badges;
    };
    for (const Case& c : {Case{4, 4, 5, 0}, Case{5, 5, 6, 1}, Case{14, 14, 15, 2},
                          Case{20, 19, 20, 4}, Case{25, 19, 20, 4}}) {
        SCOPED_TRACE(c.stored);
        GameSession game;
        game.Store().SetInt("UnlockedLevels", c.stored);
        OpenModeMenu(game);
        EXPECT_EQ(game.Store().GetInt("UnlockedLevels"), c.readBack);
        for (int mission = 1; mission <= 20; ++mission) {
            EXPECT_EQ(Locked(game, mission), mission > c.lastOpen) << mission;
        }
        ASSERT_TRUE(game.Press("MissionModeButton"));
        ASSERT_TRUE(game.Press("ModePlayButton"));
        EXPECT_EQ(BadgesShown(game), c.badges);
    }
}

TEST(ModeMenu, TheLastOpenMissionIsAcceptedAndTheNextOneRefused) {
    GameSession game;
    game.Store().SetInt("UnlockedLevels", 4);
    OpenModeMenu(game);
    OpenChapter(game, 1);
    ASSERT_TRUE(game.Press("Mission5Button"));
    EXPECT_TRUE(game.Shown("MissionsPanel"));
    EXPECT_EQ(game.Store().GetInt("CurrentLevel"), 5);
    EXPECT_EQ(Constants::selectedLevel, 5);
    EXPECT_EQ(game.Text("BonusCash"), "600");
    ASSERT_TRUE(game.Press("MissionCloseButton"));
    ASSERT_TRUE(game.Press("Chapter1BackButton"));
    ASSERT_TRUE(game.Press("Chapter2Button"));
    ASSERT_TRUE(game.Press("ChapterPlayButton"));
    ASSERT_TRUE(game.Press("Mission6Button"));
    EXPECT_FALSE(game.Shown("MissionsPanel"));
    EXPECT_EQ(game.Store().GetInt("CurrentLevel"), 5);
}

TEST(ModeMenu, ModeAndChapterTextsRefreshInPlaceAndShowTheLoadout) {
    GameSession game;
    OpenModeMenu(game);
    EXPECT_TRUE(game.Shown("ModeDemoText"));
    EXPECT_EQ(Constants::selectedMode, 1) << "the default mode";

    ASSERT_TRUE(game.Press("SurvivalModeButton"));
    EXPECT_FALSE(game.Shown("ModeDemoText"));
    ASSERT_TRUE(game.Shown("ModeDescriptionPanel"));
    EXPECT_EQ(Constants::selectedMode, 2);
    EXPECT_EQ(game.Text("ModeDescriptionPanel/Description"),
              std::string(game::ModeDescription::description[1]));
    EXPECT_NE(game.Text("ModeDescriptionPanel/Description").find("enemy\u2019s territory"),
              std::string::npos);
    const game::ModeDescription* panel = game::ModeDescription::Instance.Get();
    ASSERT_TRUE(game.Press("MissionModeButton"));
    EXPECT_EQ(game::ModeDescription::Instance.Get(), panel) << "refreshed, not made again";
    EXPECT_EQ(game.Text("ModeDescriptionPanel/Description"),
              std::string(game::ModeDescription::description[0]));
    // The armory cleared the secondary gun: the panels put gun 11 in its place.
    EXPECT_EQ(game.Store().GetInt("SecondaryWeaponIndex"), 11);
    EXPECT_EQ(game.Text("ModeDescriptionPanel/Loadout/Primary/Name"), "P-9 Sidearm");

    ASSERT_TRUE(game.Press("ModePlayButton"));
    EXPECT_EQ(Constants::sceneToLoad, 1);
    ASSERT_TRUE(game.Press("Chapter3Button"));
    EXPECT_EQ(Constants::selectedChapter, 3);
    const std::string text = game.Text("ChaptersDescriptionPanel/Description");
    EXPECT_EQ(text, std::string(game::ChaptersDescriptionScript::description[2]));
    EXPECT_EQ(text.substr(0, 11), "MISSION 3.\n");
    ASSERT_TRUE(game.Press("ChapterPlayButton"));
    EXPECT_EQ(Constants::chapterToLoad, 3);
    EXPECT_TRUE(game.Shown("Chapter3Missions"));
    EXPECT_FALSE(game.Shown("ChapterSelection"));
}

TEST(ModeMenu, TheMissionsPanelRefreshesToTheNextChoiceWithoutClosing) {
    GameSession game;
    game.Store().SetInt("UnlockedLevels", 2);
    OpenModeMenu(game);
    OpenChapter(game, 1);
    ASSERT_TRUE(game.Press("Mission2Button"));
    EXPECT_EQ(game.Text("BonusCash"), "450");
    // The panel covers the list on screen; the menu's own call with it open refreshes it.
    game::MissionsPanelScript* panel = game::MissionsPanelScript::Instance.Get();
    game::LevelSelectionListener::Instance->SelectLevel(3);
    EXPECT_EQ(game::MissionsPanelScript::Instance.Get(), panel);
    EXPECT_TRUE(game.Shown("MissionsPanel"));
    EXPECT_EQ(game.Store().GetInt("CurrentLevel"), 3);
    EXPECT_EQ(game.Text("BonusCash"), "500");
    EXPECT_EQ(game.Text("MissionsPanel/Briefing/Description"),
              std::string(game::MissionsPanelScript::description[2]));
    EXPECT_EQ(game.Text("MissionsPanel/Briefing/Loadout/Secondary/Name"),
              "Nightfall Silenced Rifle");
}

TEST(ModeMenu, StartingAMissionShowsTheLoadingPanelForOneAndAHalfSecondsThenLoadsChapters) {
    GameSession game;
    game.Store().SetInt("UnlockedLevels", 7);
    OpenModeMenu(game);
    OpenChapter(game, 2);
    ASSERT_TRUE(game.Press("Mission7Button"));
    ASSERT_TRUE(game.Press("MissionStartButton"));
    EXPECT_TRUE(game.Shown("LoadingPanel"));
    game.Seconds(1.4);
    EXPECT_TRUE(game.Shown("LoadingPanel"));
    EXPECT_EQ(game.World().ActiveScene().name, "MainMenu");
    game.Seconds(0.2);
    EXPECT_FALSE(game.Shown("LoadingPanel"));
    EXPECT_TRUE(game.Shown("Loader"));
    ASSERT_TRUE(
        game.T().StepUntil([&] { return game.World().ActiveScene().name == "Chapters"; }, 1.0));
    EXPECT_EQ(Constants::sceneToLoad, 1);
    EXPECT_EQ(Constants::chapterToLoad, 2);
    EXPECT_EQ(Constants::selectedLevel, 7);
    EXPECT_EQ(game.Store().GetInt("CurrentLevel"), 7);
}

TEST(ModeMenu, BackButtonsUndoOneStepEachAndTheLastLeavesForTheMainMenu) {
    GameSession game;
    OpenModeMenu(game);
    OpenChapter(game, 1);
    ASSERT_TRUE(game.Press("Mission1Button"));
    ASSERT_TRUE(game.Press("MissionCloseButton"));
    EXPECT_FALSE(game.Shown("MissionsPanel"));
    ASSERT_TRUE(game.Press("Chapter1BackButton"));
    EXPECT_TRUE(game.Shown("ChapterSelection"));
    ASSERT_TRUE(game.Press("ChaptersBackButton"));
    EXPECT_FALSE(game.Shown("ChaptersPanel"));
    EXPECT_TRUE(game.Shown("ModeSelection"));
    ASSERT_TRUE(game.Press("ModeBackButton"));
    EXPECT_EQ(game.CountTagged("ModeMenu"), 0);
    EXPECT_EQ(game.CountTagged("MainMenu"), 1);
}

TEST(ModeMenu, TheStoryPanelLoadsTheStorySceneWhichLeadsBackToTheMenu) {
    GameSession game;
    OpenModeMenu(game);
    ASSERT_TRUE(game.Press("StoryModeButton"));
    ASSERT_TRUE(game.Press("ModePlayButton"));
    ASSERT_TRUE(game.Shown("StoryPanel"));
    ASSERT_TRUE(game.Press("StoryBackButton"));
    EXPECT_TRUE(game.Shown("ModeSelection"));
    ASSERT_TRUE(game.Press("ModePlayButton"));
    ASSERT_TRUE(game.Press("StoryStartButton"));
    EXPECT_EQ(Constants::sceneToLoad, 3);
    game.Frames(3);
    EXPECT_EQ(game.World().ActiveScene().index, 3);
    ASSERT_TRUE(game.Press("StoryMenuButton"));
    ASSERT_TRUE(game.T().StepUntil([&] { return game.Shown("MainMenu"); }, 2.0));
    EXPECT_EQ(Constants::sceneToLoad, 0);
}

TEST(ModeMenu, TheIntroPlaysAgainWheneverAPanelWithTheStarterIsShown) {
    GameSession game;
    OpenModeMenu(game);
    auto* animator = game.World().FindWithTag("ModeMenu")->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    game.Seconds(0.5);
    EXPECT_TRUE(animator->IsInState("Shown"));
    ASSERT_TRUE(game.Press("ModePlayButton"));  // the chapters panel is shown
    EXPECT_TRUE(animator->IsInState("Intro"));
    // The mode menu's gun pictures are handed to the HUD.
    for (const engine::Sprite& picture : Constants::gunsImagesArray) EXPECT_TRUE(picture.IsSet());
}
