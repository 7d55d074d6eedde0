/*
 * Exercises the menus around the game: settings, privacy notice and policy, more games, sharing,
 * and the options panel over a running mission. The tests press buttons and drag the slider, then
 * look at the systems behind them, such as the renderer's quality level, the volume of the sound
 * sources, the store and the clock. Two sessions on one store file show what outlives a run: the
 * difficulty does, quality and volume do not. Panels do not always leave at once, so a test steps
 * a frame, or 0.35 s for the settings panel, before it counts them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/ShareBridge.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiQuery.h"
#include "framework/npc/TacticalAgent.h"
#include "game/core/AudioManager.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/game/support/GameSession.h"
#include "tests/support/UiDriver.h"

using game_test::GameSession;

namespace {

engine::QualitySettings& Quality(GameSession& game) {
    return *game.World().System<engine::QualitySettings>();
}

// Every named sound's source volume: what the listener hears them at.
std::vector<float> SourceVolumes() {
    std::vector<float> volumes;
    // A sound without a source is entered as -1, which fails both checks made on this list, so it
    // cannot slip through unnoticed.
    for (const game::Sound& sound : game::AudioManager::Instance->sounds)
        volumes.push_back(sound.source ? sound.source->volume : -1.0f);
    return volumes;
}

// Drags the volume slider's handle to `fraction` of its track.
void DragVolumeTo(GameSession& game, float fraction) {
    const auto sliders = engine::UiQuery::Objects(game.World(), "VolumeSlider");
    ASSERT_EQ(sliders.size(), 1u);
    const auto* rect = sliders.front()->GetComponent<engine::RectTransform>();
    const engine::UiRect area = rect->ScreenRect();
    const glm::vec2 centre = engine::UiQuery::ScreenCentre(*rect);
    // The drag starts at the slider's middle and ends at the wanted share of its width, at the
    // same height. On a slider from x = 100 to x = 500, a fraction of 0.25 ends at x = 200.
    testing_support::UiDriver::Drag(game.T(), centre,
                                    {area.min.x + fraction * (area.max.x - area.min.x), centre.y});
    game.Frames(1);
}

// Mission 1, paused, with the settings panel open over it.
void OpenSettingsOverMissionOne(GameSession& game) {
    // The order is fixed: the settings button used here belongs to the pause menu, which has to be
    // up before it can be pressed.
    game.PlayMission(1);
    game.Seconds(0.5);
    ASSERT_TRUE(game.Press("PauseButton"));
    game.Seconds(1.6);
    ASSERT_TRUE(game.Press("PauseSettingsButton"));
}

}  // namespace

TEST(Settings, QualityButtonsSetTheRenderersLevelAndTheSliderSetsEverySoundsVolume) {
    GameSession game;
    ASSERT_TRUE(game.Press("SettingsButton"));
    // A new session starts at level 2; the low and medium buttons lead to 0 and 1.
    EXPECT_EQ(Quality(game).LevelIndex(), 2);
    EXPECT_EQ(game.Text("VolumeValue"), "100%");

    ASSERT_TRUE(game.Press("QualityLowButton"));
    EXPECT_EQ(Quality(game).LevelIndex(), 0);
    ASSERT_TRUE(game.Press("QualityMediumButton"));
    EXPECT_EQ(Quality(game).LevelIndex(), 1);

    DragVolumeTo(game, 0.25f);
    // The drag lands near 0.25, not exactly on it, so the checks that follow use the volume the
    // manager reports.
    const float volume = game::AudioManager::Instance->MasterVolume();
    EXPECT_NEAR(volume, 0.25f, 0.03f);
    for (float v : SourceVolumes()) EXPECT_FLOAT_EQ(v, volume);
    // Adding 0.5 before the cast rounds to the nearest percent: 0.256 becomes 26.1 and shows as
    // 26%.
    EXPECT_EQ(game.Text("VolumeValue"),
              std::to_string(static_cast<int>(volume * 100 + 0.5f)) + "%");

    // Opened again, the panel shows what is in use.
    ASSERT_TRUE(game.Press("SettingsCloseButton"));
    // The panel leaves 0.3 s after the close button, so the wait runs a little past that.
    game.Seconds(0.35);
    ASSERT_EQ(game.CountTagged("SettingsMenu"), 0);
    ASSERT_TRUE(game.Press("SettingsButton"));
    EXPECT_EQ(game.Text("VolumeValue"),
              std::to_string(static_cast<int>(volume * 100 + 0.5f)) + "%");
}

TEST(Settings, NeitherQualityNorVolumeOutlivesTheRun) {
    platform_tests::TempFolder folder;
    const std::string store = folder.File("progress.db");
    {
        // The inner block ends this session before the next one opens the same store file.
        GameSession game(store);
        ASSERT_TRUE(game.Press("SettingsButton"));
        ASSERT_TRUE(game.Press("QualityLowButton"));
        DragVolumeTo(game, 0.1f);
        // Makes sure the volume really was low; without this, the later check for more than 0.4
        // would prove nothing.
        ASSERT_LT(game::AudioManager::Instance->MasterVolume(), 0.2f);
    }
    GameSession again(store);
    EXPECT_EQ(Quality(again).LevelIndex(), 2);
    for (float v : SourceVolumes()) EXPECT_GT(v, 0.4f) << "each sound at its own volume again";
    ASSERT_TRUE(again.Press("SettingsButton"));
    EXPECT_EQ(again.Text("VolumeValue"), "100%");
}

TEST(Settings, OpenedFromThePauseMenuItClosesAfterPointThreeRealSecondsWhileTheGameStaysStopped) {
    GameSession game;
    // An ASSERT that fails inside the helper only returns from the helper. This wrapper stops the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(OpenSettingsOverMissionOne(game));
    ASSERT_EQ(game.CountTagged("SettingsMenu"), 1);
    ASSERT_TRUE(game.Press("SettingsCloseButton"));
    // The checks at 0.2 s and 0.35 s lie on either side of the 0.3 s delay. The game clock stands
    // at 0 meanwhile, so a delay counted in game time would never end.
    game.Seconds(0.2);
    EXPECT_EQ(game.CountTagged("SettingsMenu"), 1);
    game.Seconds(0.15);
    EXPECT_EQ(game.CountTagged("SettingsMenu"), 0);
    EXPECT_EQ(game.World().clock.TimeScale(), 0.0f);
    EXPECT_EQ(game.CountTagged("PausedMenu"), 1);
}

// The level chosen over a paused mission is the renderer's from then on: through a restart
// and back in the menus.
TEST(Settings, AQualityChosenInPlayLastsThroughRestartsAndTheMenus) {
    GameSession game;
    ASSERT_NO_FATAL_FAILURE(OpenSettingsOverMissionOne(game));
    ASSERT_TRUE(game.Press("QualityMediumButton"));
    EXPECT_EQ(Quality(game).Level().name, "Medium");
    ASSERT_TRUE(game.Press("SettingsCloseButton"));
    game.Seconds(0.35);

    ASSERT_TRUE(game.Press("PauseRestartButton"));
    // Mission01 was there before the restart too, so its presence alone proves nothing. The pause
    // menu has to be gone as well.
    ASSERT_TRUE(game.T().StepUntil(
        [&] { return game.CountTagged("PausedMenu") == 0 && game.World().Find("Mission01"); },
        3.0));
    // A few frames let the new scene's objects start, so one that set the quality level again
    // would be caught.
    game.Frames(2);
    EXPECT_EQ(Quality(game).Level().name, "Medium") << "after a restart";

    ASSERT_TRUE(game.Press("PauseButton"));
    game.Seconds(1.6);
    ASSERT_TRUE(game.Press("PauseMenuButton"));
    ASSERT_TRUE(
        game.T().StepUntil([&] { return game.World().ActiveScene().name == "MainMenu"; }, 4.0));
    game.Frames(3);
    EXPECT_EQ(Quality(game).Level().name, "Medium") << "back in the menus";
}

TEST(Settings, TheDifficultyTabPicksHowHardTheSoldiersFightKeepsItAndOnlyTheirSkillChanges) {
    platform_tests::TempFolder folder;
    const std::string store = folder.File("progress.db");
    // Lists the difficulty buttons that carry an override sprite, which is how the chosen one is
    // marked. A list, not a single name, makes the comparison fail when none or two are marked. A
    // button found more than once, or not at all, counts as unmarked.
    const auto selected = [](GameSession& game) {
        std::vector<std::string> names;
        for (const char* name : {"EASY", "NORMAL", "HARD"}) {
            const auto buttons =
                engine::UiQuery::Objects(game.World(), std::string("Difficulty") + name + "Button");
            const auto* button =
                buttons.size() == 1 ? buttons[0]->GetComponent<engine::Button>() : nullptr;
            if (button && button->TargetImage()->OverrideSprite().IsSet()) names.push_back(name);
        }
        return names;
    };
    {
        GameSession game(store);
        ASSERT_TRUE(game.Press("SettingsButton"));
        ASSERT_TRUE(game.Press("SettingsDifficultyTab"));
        EXPECT_EQ(selected(game), std::vector<std::string>{"NORMAL"});  // a fresh store
        ASSERT_TRUE(game.Press("DifficultyEASYButton"));
        EXPECT_EQ(selected(game), std::vector<std::string>{"EASY"});
        ASSERT_TRUE(game.Press("DifficultyHARDButton"));
        EXPECT_EQ(selected(game), std::vector<std::string>{"HARD"});
        // The store holds 1 for hard and -1 for easy. Normal is 0, which is also what a store
        // without the key stands for.
        EXPECT_EQ(game.Store().GetInt("Difficulty"), 1);
    }
    {
        GameSession again(store);
        EXPECT_EQ(again.Store().GetInt("Difficulty"), 1) << "kept past the app";
        ASSERT_TRUE(again.Press("SettingsButton"));
        ASSERT_TRUE(again.Press("SettingsDifficultyTab"));
        EXPECT_EQ(selected(again), std::vector<std::string>{"HARD"});
    }

    // The soldiers of mission 1 as a setting builds them.
    auto soldiers = [](int stored) {
        GameSession game;
        if (stored != 0) game.Store().SetInt("Difficulty", stored);
        game.PlayMission(1);
        std::vector<framework::SoldierDifficulty> skills;
        for (auto* agent : game.World().FindObjectsOfType<framework::TacticalAgent>())
            skills.push_back(agent->difficulty);
        return skills;
    };
    const auto normal = soldiers(0), easy = soldiers(-1), hard = soldiers(1);
    ASSERT_FALSE(normal.empty());
    // The loop below pairs soldiers by index, so the three lists must be equally long. It also
    // counts on each session finding the soldiers in the same order.
    ASSERT_EQ(easy.size(), normal.size());
    ASSERT_EQ(hard.size(), normal.size());
    for (std::size_t i = 0; i < normal.size(); ++i) {
        // A harder soldier reacts sooner, aims with less error and does more damage. The
        // comparisons are strict, so a value that ignored the setting would fail. Health must stay
        // equal on all three settings.
        EXPECT_GT(easy[i].reactionTime, normal[i].reactionTime);
        EXPECT_LT(hard[i].reactionTime, normal[i].reactionTime);
        EXPECT_GT(easy[i].minAimError, normal[i].minAimError);
        EXPECT_LT(hard[i].minAimError, normal[i].minAimError);
        EXPECT_LT(easy[i].damageScale, normal[i].damageScale);
        EXPECT_GT(hard[i].damageScale, normal[i].damageScale);
        EXPECT_FLOAT_EQ(easy[i].health, normal[i].health);
        EXPECT_FLOAT_EQ(hard[i].health, normal[i].health);
    }
}

TEST(Privacy, TheNoticeShowsOnTheFirstMenuOfAStoreOnlyAndOkHidesIt) {
    GameSession game;
    ASSERT_TRUE(game.Shown("PrivacyNotice"));
    // The store is marked as soon as the notice shows, before OK is pressed.
    EXPECT_EQ(game.Store().GetString("PrivacyCheck"), "true");
    ASSERT_TRUE(game.Press("PrivacyNoticeOkButton"));
    EXPECT_FALSE(game.Shown("PrivacyNotice"));

    // The main menu is built again on the way back from the armory: seen, it stays hidden.
    ASSERT_TRUE(game.Press("PlayButton"));
    ASSERT_TRUE(game.Press("ArmoryBackButton"));
    game.Seconds(0.4);
    ASSERT_EQ(game.CountTagged("MainMenu"), 1);
    EXPECT_FALSE(game.Shown("PrivacyNotice"));
}

TEST(SideMenus, AddressesGoToThePlatformsOpenerExactlyAsConfigured) {
    GameSession game;
    std::vector<std::string> urls;
    // The opener only records each address, so nothing leaves the test and the order of the calls
    // can be compared at the end.
    game.World().System<engine::Application>()->SetUrlOpener(
        [&urls](const std::string& url) { urls.push_back(url); });
    const engine::BuildSettings& build = game.World().System<engine::Application>()->Settings();
    const std::string store = build.storeDetailsAddress;

    ASSERT_TRUE(game.Press("MoreGamesButton"));
    ASSERT_TRUE(game.Press("QuendaleButton"));
    ASSERT_TRUE(game.Press("BrannochButton"));
    EXPECT_EQ(game.CountTagged("MoreGamesPanel"), 1) << "the panel stays open";
    ASSERT_TRUE(game.Press("MoreGamesRateButton"));
    ASSERT_TRUE(game.Press("MoreGamesCloseButton"));
    game.Frames(1);
    EXPECT_EQ(game.CountTagged("MoreGamesPanel"), 0);
    ASSERT_TRUE(game.Press("RateUsButton"));

    // Closing the policy must open nothing, while accepting it opens the policy's page. The list
    // below therefore holds that address once, although the panel was opened twice.
    ASSERT_TRUE(game.Press("PrivacyPolicyButton"));
    ASSERT_TRUE(game.Press("PrivacyCloseButton"));
    game.Frames(1);
    EXPECT_EQ(game.CountTagged("PrivacyPolicy"), 0);
    ASSERT_TRUE(game.Press("PrivacyPolicyButton"));
    ASSERT_TRUE(game.Press("PrivacyAcceptButton"));
    game.Frames(1);
    EXPECT_EQ(game.CountTagged("PrivacyPolicy"), 0);

    // Both rate buttons lead to the game's own store page, which is why its id comes twice in a
    // row.
    EXPECT_EQ(urls,
              (std::vector<std::string>{store + build.quendaleGameId, store + build.brannochGameId,
                                        store + build.applicationId, store + build.applicationId,
                                        build.privacyPolicyUrl}));
}

TEST(SideMenus, ShareHandsTheSubjectStorePageAndChooserTitleToTheBridgeAtTheFramesEnd) {
    GameSession game;
    ASSERT_TRUE(game.Press("MoreGamesButton"));
    ASSERT_TRUE(game.Press("ShareButton"));
    // No frame is stepped after the press, so the share has to be with the bridge by the time
    // Press returns.
    const auto& share = game.World().System<engine::ShareBridge>()->LastShare();
    ASSERT_TRUE(share.has_value());
    const engine::BuildSettings& build = game.World().System<engine::Application>()->Settings();
    EXPECT_EQ(share->subject, "Dunmorrow");
    EXPECT_EQ(share->text, build.storeDetailsAddress + build.applicationId);
    EXPECT_EQ(share->chooserTitle, "Share Via");
}

TEST(SideMenus, TheHudsOptionsPanelStopsTimeAndClosingItRunsTimeAtOneWhateverItWasBefore) {
    GameSession game;
    game.PlayMission(1);
    game.Seconds(0.5);
    // Half speed tells the two possible behaviours apart: a panel that put back the earlier scale
    // would leave 0.5, but closing it must give 1.
    game.World().clock.SetTimeScale(0.5f);
    ASSERT_TRUE(game.Press("MoreOptionsButton"));
    ASSERT_EQ(game.CountTagged("OtherOptionsPanel"), 1);
    EXPECT_EQ(game.World().clock.TimeScale(), 0.0f);
    ASSERT_TRUE(game.Press("OptionsCloseButton"));
    game.Frames(1);
    EXPECT_EQ(game.CountTagged("OtherOptionsPanel"), 0);
    EXPECT_EQ(game.World().clock.TimeScale(), 1.0f);

    // Its settings open over it, and the game stays stopped behind both.
    ASSERT_TRUE(game.Press("MoreOptionsButton"));
    ASSERT_TRUE(game.Press("OptionsSettingsButton"));
    EXPECT_EQ(game.CountTagged("SettingsMenu"), 1);
    ASSERT_TRUE(game.Press("SettingsCloseButton"));
    game.Seconds(0.35);
    EXPECT_EQ(game.CountTagged("SettingsMenu"), 0);
    // Closing the settings must not start time again, because the options panel is still open
    // beneath them.
    EXPECT_EQ(game.World().clock.TimeScale(), 0.0f);
    // The resume button is a second way out, and it too sets time running at 1.
    ASSERT_TRUE(game.Press("OptionsResumeButton"));
    EXPECT_EQ(game.World().clock.TimeScale(), 1.0f);
}
