/*
 * Walks the mode menu from mode to chapter to mission and checks what each step leaves in the
 * settings store, in the static fields of Constants and on screen. ModeMenuSession does the shared
 * part: it stores the progress, opens the menu by way of the armory, and presses the same chain of
 * buttons a player would. Progress is one number: with n stored, missions 1 to n + 1 are open, up
 * to 20. Modes, chapters and missions count from 1, while their description arrays count from 0.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The game with the mode menu open, reached from the main menu through the armory, on a
// store holding `unlocked` as "UnlockedLevels" (none: a first run, no key at all).
class ModeMenuSession : public GameSession {
public:
    // The progress has to be stored before the menu opens, because the menu sets its locks from it
    // and may write a corrected value back.
    explicit ModeMenuSession(std::optional<int> unlocked = std::nullopt) {
        if (unlocked) Store().SetInt("UnlockedLevels", *unlocked);
        OpenModeMenu();
    }

    // Presses each button in turn; stops at the first that cannot be pressed.
    bool PressAll(std::initializer_list<std::string_view> buttons) {
        for (std::string_view button : buttons) {
            if (!Press(button)) return false;
        }
        return true;
    }

    // From the mode choice: the campaign, then the chapter's mission list.
    void OpenChapter(int chapter) {
        const std::string card = "Chapter" + std::to_string(chapter) + "Button";
        // A failed ASSERT leaves only this helper. The calling test runs on with the failure
        // recorded, so its later checks may fail as well.
        ASSERT_TRUE(PressAll({"MissionModeButton", "ModePlayButton", card, "ChapterPlayButton"}));
    }

    // From the mode choice: the mission's chapter, then the mission's button.
    void ChooseMission(int mission) {
        OpenChapter(ChapterOf(mission));
        ASSERT_TRUE(Press(MissionButton(mission)));
    }

    // Finds the button by its path under the menu, so a mission can be checked while its chapter's
    // list is not on screen. Mission 7 is looked up as
    // Content/ChaptersPanel/Chapter2Missions/Mission7Button. The button's first child is its lock,
    // so that child has to stay in front of the others. A button that is not found fails the test
    // and counts as open.
    bool Locked(int mission) {
        engine::SceneObject* menu = World().FindWithTag("ModeMenu");
        engine::SceneObject* button = menu ? menu->FindChild("Content/ChaptersPanel/Chapter" +
                                                             std::to_string(ChapterOf(mission)) +
                                                             "Missions/" + MissionButton(mission))
                                           : nullptr;
        EXPECT_NE(button, nullptr) << mission;
        return button && button->Children().front()->ActiveSelf();
    }

    // Counts only badges on screen, so the chapter cards have to be open first; otherwise the
    // result says nothing about progress.
    int BadgesShown() {
        int shown = 0;
        for (int k = 1; k <= 4; ++k)
            shown += Shown("Chapter" + std::to_string(k) + "Completed") ? 1 : 0;
        return shown;
    }

    // Five missions to a chapter, by whole-number division: mission 5 gives 4 / 5 + 1 = 1, mission
    // 6 gives 5 / 5 + 1 = 2, and mission 20 gives 19 / 5 + 1 = 4.
    static int ChapterOf(int mission) { return (mission - 1) / 5 + 1; }
    static std::string MissionButton(int mission) {
        return "Mission" + std::to_string(mission) + "Button";
    }

private:
    void OpenModeMenu() {
        ASSERT_TRUE(PressAll({"PlayButton", "ArmoryPlayButton"}));
        ASSERT_EQ(CountTagged("ModeMenu"), 1);
    }
};

}  // namespace

TEST(ModeMenu, AFirstRunOpensOnlyMissionOneAndALockedMissionRefusesSelection) {
    ModeMenuSession game;
    EXPECT_EQ(game.Store().GetInt("CurrentLevel"), 1);
    EXPECT_EQ(Constants::selectedLevel, 1);
    EXPECT_FALSE(game.Locked(1));
    for (int mission = 2; mission <= 20; ++mission) EXPECT_TRUE(game.Locked(mission)) << mission;

    // Mission 2 is the first locked one. The refusal must leave both records of the choice, the
    // stored one and the one in Constants, at 1.
    game.ChooseMission(2);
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
    // The stored number is held at 19, so 20 and 25 both read back as 19 and open all twenty
    // missions. A chapter's badge comes with its fifth mission: 4 gives none, 5 gives one, 14
    // still gives two. The last chapter is the exception, as its badge already shows at 19, the
    // highest number kept.
    for (const Case& c : {Case{4, 4, 5, 0}, Case{5, 5, 6, 1}, Case{14, 14, 15, 2},
                          Case{20, 19, 20, 4}, Case{25, 19, 20, 4}}) {
        SCOPED_TRACE(c.stored);
        ModeMenuSession game(c.stored);
        EXPECT_EQ(game.Store().GetInt("UnlockedLevels"), c.readBack);
        for (int mission = 1; mission <= 20; ++mission) {
            EXPECT_EQ(game.Locked(mission), mission > c.lastOpen) << mission;
        }
        // The locks could be read with the chapters closed, but the badges are counted on screen,
        // so the chapter cards are opened now.
        ASSERT_TRUE(game.PressAll({"MissionModeButton", "ModePlayButton"}));
        EXPECT_EQ(game.BadgesShown(), c.badges);
    }
}

TEST(ModeMenu, TheLastOpenMissionIsAcceptedAndTheNextOneRefused) {
    // With 4 stored, mission 5 is the last open one and mission 6 the first locked one.
    ModeMenuSession game(4);
    game.ChooseMission(5);
    EXPECT_TRUE(game.Shown("MissionsPanel"));
    EXPECT_EQ(game.Store().GetInt("CurrentLevel"), 5);
    EXPECT_EQ(Constants::selectedLevel, 5);
    EXPECT_EQ(game.Text("BonusCash"), "600");
    // Mission 6 belongs to chapter 2, so the way to it closes the panel, leaves chapter 1's list
    // and opens the next. The refusal then leaves mission 5 as the choice.
    ASSERT_TRUE(game.PressAll({"MissionCloseButton", "Chapter1BackButton", "Chapter2Button",
                               "ChapterPlayButton", "Mission6Button"}));
    EXPECT_FALSE(game.Shown("MissionsPanel"));
    EXPECT_EQ(game.Store().GetInt("CurrentLevel"), 5);
}

TEST(ModeMenu, ALockedMissionSaysWhatOpensItForTwoSecondsAndChoosesNothing) {
    ModeMenuSession game(2);  // missions 1 to 3 open
    game.ChooseMission(5);
    EXPECT_FALSE(game.Shown("MissionsPanel"));
    EXPECT_EQ(game.Store().GetInt("CurrentLevel"), 1);
    ASSERT_TRUE(game.Shown("LockedDialog"));
    // The range runs from the first mission not yet cleared to the one before the mission tapped:
    // with 2 stored and mission 5 tapped, 3 to 4.
    EXPECT_EQ(game.Text("LockedDialog/Message"), "Clear Missions 3 to 4 First");
    // A second tap restarts the message.
    game.Seconds(1.5);
    ASSERT_TRUE(game.Press("Mission4Button"));
    EXPECT_EQ(game.Text("LockedDialog/Message"), "Clear Mission 3 First");
    // Now 3 s have passed since the first tap but only 1.5 s since the second, so the dialog is
    // still up only if the second tap restarted its time. The next 0.6 s take it to 2.1 s, past
    // the two seconds.
    game.Seconds(1.5);
    EXPECT_TRUE(game.Shown("LockedDialog"));
    game.Seconds(0.6);
    EXPECT_FALSE(game.Shown("LockedDialog"));
    // Choosing an open mission brings up its panel, and no locked message may be left over it.
    ASSERT_TRUE(game.Press("Mission3Button"));
    EXPECT_TRUE(game.Shown("MissionsPanel"));
    EXPECT_FALSE(game.Shown("LockedDialog"));

    struct Case {
        int mission, unlocked;
        const char* reason;
    };
    // When both ends of the range meet, the text names a single mission: mission 20 with 18 stored
    // needs 19 to 19. The function is static, so these cases need no menu.
    for (const Case& c :
         {Case{2, 0, "Clear Mission 1 First"}, Case{20, 18, "Clear Mission 19 First"},
          Case{20, 0, "Clear Missions 1 to 19 First"}}) {
        EXPECT_EQ(game::LevelSelectionListener::LockedReason(c.mission, c.unlocked), c.reason);
    }
}

TEST(ModeMenu, TheChosenModeAndChapterCardsAreMarkedOnceThePlayerChooses) {
    ModeMenuSession game;
    const std::vector<std::string> modes{"MissionModeButton", "SurvivalModeButton",
                                         "StoryModeButton"};
    const std::vector<std::string> chapters{"Chapter1Button", "Chapter2Button", "Chapter3Button",
                                            "Chapter4Button"};
    struct Step {
        const char* press;  // none: as the menu opened
        const std::vector<std::string>& row;
        const char* marked;  // "": none of the row
    };
    // The steps share one session, and each goes on from where the one before left the menu, so
    // their order matters. A step holds its row by reference, so the two lists above must outlive
    // the table.
    const Step steps[] = {
        {nullptr, modes, ""},  // the default mode is no choice of the player's
        {"SurvivalModeButton", modes, "SurvivalModeButton"},
        {"MissionModeButton", modes, "MissionModeButton"},
        {"ModePlayButton", chapters, ""},
        {"Chapter3Button", chapters, "Chapter3Button"},
        {"ChaptersBackButton", modes, "MissionModeButton"},  // still the choice
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.press ? step.press : "opened");
        if (step.press) {
            ASSERT_TRUE(game.Press(step.press));
        }
        // Gives the marks a frame to follow the press before they are read.
        game.Frames(1);
        std::string marked;
        for (const std::string& card : step.row) {
            // Names are joined, not replaced: two cards marked at once give a string that matches
            // no single card, and the step fails.
            if (game.Shown(card + "/Chosen")) marked += card;
        }
        EXPECT_EQ(marked, step.marked);
    }
}

TEST(ModeMenu, ModeAndChapterTextsRefreshInPlaceAndShowTheLoadout) {
    ModeMenuSession game;
    EXPECT_TRUE(game.Shown("ModeDemoText"));
    EXPECT_EQ(Constants::selectedMode, 1) << "the default mode";

    ASSERT_TRUE(game.Press("SurvivalModeButton"));
    EXPECT_FALSE(game.Shown("ModeDemoText"));
    ASSERT_TRUE(game.Shown("ModeDescriptionPanel"));
    // Survival is mode 2 but entry 1 of the descriptions, since the array counts from 0.
    EXPECT_EQ(Constants::selectedMode, 2);
    EXPECT_EQ(game.Text("ModeDescriptionPanel/Description"),
              std::string(game::ModeDescription::description[1]));
    // The escape is a curly apostrophe, so this also checks that a character outside ASCII reaches
    // the label unchanged.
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
    // Eleven characters take in the line break, so the heading must stand on a line of its own.
    EXPECT_EQ(text.substr(0, 11), "MISSION 3.\n");
    ASSERT_TRUE(game.Press("ChapterPlayButton"));
    EXPECT_EQ(Constants::chapterToLoad, 3);
    EXPECT_TRUE(game.Shown("Chapter3Missions"));
    EXPECT_FALSE(game.Shown("ChapterSelection"));
}

TEST(ModeMenu, TheMissionsPanelRefreshesToTheNextChoiceWithoutClosing) {
    // With 2 stored, missions 1 to 3 are open, so both choices below are allowed ones.
    ModeMenuSession game(2);
    game.ChooseMission(2);
    EXPECT_EQ(game.Text("BonusCash"), "450");
    // The panel covers the list on screen; the menu's own call with it open refreshes it.
    game::MissionsPanelScript* panel = game::MissionsPanelScript::Instance.Get();
    game::LevelSelectionListener::Instance->SelectLevel(3);
    EXPECT_EQ(game::MissionsPanelScript::Instance.Get(), panel);
    EXPECT_TRUE(game.Shown("MissionsPanel"));
    EXPECT_EQ(game.Store().GetInt("CurrentLevel"), 3);
    // The bonus moves from mission 2's 450 to mission 3's 500, which shows that the open panel was
    // filled again.
    EXPECT_EQ(game.Text("BonusCash"), "500");
    EXPECT_EQ(game.Text("MissionsPanel/Briefing/Description"),
              std::string(game::MissionsPanelScript::description[2]));
    EXPECT_EQ(game.Text("MissionsPanel/Briefing/Loadout/Secondary/Name"),
              "Nightfall Silenced Rifle");
}

TEST(ModeMenu, CampaignAndSurvivalShowTheLoadingPanelForOneAndAHalfSecondsThenLoadTheirScene) {
    struct Case {
        const char* scene;
        int sceneToLoad;
        int selectedLevel;  // survival keeps the one the menu started with
    };
    // With 7 stored, mission 7 is open and can be chosen. Survival never picks a mission, so the 1
    // from the menu's start has to last through the loading.
    for (const Case& c : {Case{"Chapters", 1, 7}, Case{"Survival", 2, 1}}) {
        SCOPED_TRACE(c.scene);
        ModeMenuSession game(7);
        // The survival scene itself comes later; an empty scene under its name will do.
        if (!game.World().scenes.Find("Survival"))
            game.World().scenes.Register(2, "Survival", [](engine::World&) {});
        if (c.sceneToLoad == 1) {
            game.ChooseMission(7);
            ASSERT_TRUE(game.Press("MissionStartButton"));
        } else {
            ASSERT_TRUE(game.PressAll({"SurvivalModeButton", "ModePlayButton"}));
        }
        EXPECT_EQ(Constants::sceneToLoad, c.sceneToLoad);
        EXPECT_TRUE(game.Shown("LoadingPanel"));
        // The two waits fall on either side of the 1.5 s: at 1.4 s the panel is still up and the
        // menu scene active, at 1.6 s the loader has taken over.
        game.Seconds(1.4);
        EXPECT_TRUE(game.Shown("LoadingPanel"));
        EXPECT_EQ(game.World().ActiveScene().name, "MainMenu");
        game.Seconds(0.2);
        EXPECT_FALSE(game.Shown("LoadingPanel"));
        EXPECT_TRUE(game.Shown("Loader"));
        ASSERT_TRUE(
            game.T().StepUntil([&] { return game.World().ActiveScene().name == c.scene; }, 1.0));
        // The choice sits in static fields and in the store, and it must come through the change
        // of scene, as the new scene has nothing else here to learn it from.
        EXPECT_EQ(Constants::sceneToLoad, c.sceneToLoad);
        EXPECT_EQ(Constants::selectedLevel, c.selectedLevel);
        EXPECT_EQ(game.Store().GetInt("CurrentLevel"), c.selectedLevel);
        if (c.sceneToLoad == 1) {
            // Mission 7 lies in chapter 2: (7 - 1) / 5 + 1 = 2.
            EXPECT_EQ(Constants::chapterToLoad, 2);
        }
    }
}

TEST(ModeMenu, BackButtonsUndoOneStepEachAndTheLastLeavesForTheMainMenu) {
    ModeMenuSession game;
    // Mission 1 is open even on a first run, so its panel really opens and there is one to close.
    game.ChooseMission(1);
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

TEST(ModeMenu, TheStoryPanelLoadsTheStoryScene) {
    ModeMenuSession game;
    ASSERT_TRUE(game.PressAll({"StoryModeButton", "ModePlayButton"}));
    ASSERT_TRUE(game.Shown("StoryPanel"));
    ASSERT_TRUE(game.Press("StoryBackButton"));
    EXPECT_TRUE(game.Shown("ModeSelection"));
    // The story mode is still the chosen one after going back, so the play button alone opens its
    // panel again.
    ASSERT_TRUE(game.PressAll({"ModePlayButton", "StoryStartButton"}));
    EXPECT_EQ(Constants::sceneToLoad, 3);
    // Three frames are enough because the story scene loads without the 1.5 s wait of the other
    // two modes.
    game.Frames(3);
    EXPECT_EQ(game.World().ActiveScene().index, 3);
    EXPECT_EQ(game.CountTagged("Player"), 1);
    EXPECT_FALSE(game.Text("ObjectiveText").empty());
}

TEST(ModeMenu, TheIntroPlaysAgainWheneverAPanelWithTheStarterIsShown) {
    ModeMenuSession game;
    auto* animator = game.World().FindWithTag("ModeMenu")->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // Half a second lets the first intro run out. Finding the animator in "Intro" after the press
    // then proves that it was started again.
    game.Seconds(0.5);
    EXPECT_TRUE(animator->IsInState("Shown"));
    ASSERT_TRUE(game.Press("ModePlayButton"));  // the chapters panel is shown
    EXPECT_TRUE(animator->IsInState("Intro"));
    // The mode menu's gun pictures are handed to the HUD.
    for (const engine::Sprite& picture : Constants::gunsImagesArray) EXPECT_TRUE(picture.IsSet());
}
