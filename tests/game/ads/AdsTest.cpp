/*
 * Plays rewarded videos through the house ads service in whole game sessions and checks what each
 * outcome does to the stored cash, the texts on screen, the player's health and the log. A test
 * that needs a certain outcome sets the service's mode before it asks for a video. Watch then goes
 * through the player's part: it presses an offer's button, lets real seconds pass and presses the
 * panel's end button. The same request is made from the main menu, the armory, the pause menu and
 * the options panel, since each shows its reward in its own way. The last test is about the
 * controller itself, which must stay the only one through scene loads.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/guns/GunTable.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/SettingsStore.h"
#include "framework/ads/HouseAdsService.h"
#include "framework/player/PlayerVitals.h"
#include "game/ads/um_AdsController.h"
#include "game/ads/um_WatchVideo.h"
#include "game/armory/InventoryManager.h"
#include "tests/game/support/GameSession.h"

using framework::HouseAdsService;
using game_test::GameSession;
using Mode = HouseAdsService::Mode;

namespace {

HouseAdsService& Ads(GameSession& game) {
    return *game.World().System<HouseAdsService>();
}

// The waits below add 0.1 to this, so that the video has run out before its close button is
// pressed.
const double kVideo = HouseAdsService::kVideoSeconds;

// Asks the offer's button for a video, lets the house video run as the player would for
// `watch` real seconds, then presses the button the panel shows then (close or skip).
void Watch(GameSession& game, const char* offerButton, double watch, const char* endButton) {
    // A failed ASSERT leaves only this helper, and the calling test goes on with its next line.
    ASSERT_TRUE(game.Press(offerButton));
    game.Seconds(watch);
    // A null endButton means there is nothing to press: the video failed by itself or was never
    // shown.
    if (endButton) {
        ASSERT_TRUE(game.Press(endButton));
    }
    // One more frame lets the result of the press reach the store and the texts before the caller
    // looks at them.
    game.Frames(1);
}

}  // namespace

// One row per outcome of the service, each from the main menu's cash offer.
TEST(RewardedVideo, OnlyAFinishedVideoPaysAndEveryOtherOutcomeSaysWhatHappened) {
    struct Row {
        Mode mode;
        double watch;           // real seconds before the end button
        const char* endButton;  // nullptr: the video ends by itself
        int cash;
        const char* message;  // in the offer's message panel, or nullptr: none shown
        const char* log;      // a warning expected, or nullptr
    };
    // A session starts with 3000 cash and a finished video adds 500, so 3500 is expected in the
    // first row alone. The failure is logged as a warning and shows no message, while a missing
    // video shows a message and logs no warning that is looked for here.
    const Row rows[] = {
        {Mode::Ready, kVideo + 0.1, "VideoCloseButton", 3500, nullptr, nullptr},
        {Mode::Skip, 1.0, "VideoSkipButton", 3000, nullptr, nullptr},
        {Mode::Fail, HouseAdsService::kFailAfterSeconds + 0.1, nullptr, 3000, nullptr,
         "The ad did not finish due to an error."},
        {Mode::NotReady, 0.1, nullptr, 3000, "NO VIDEO ADS AVALIBLE!", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.mode));
        // Each row gets a new session, so the cash is back at 3000 and the warning count starts
        // from nothing.
        GameSession game;
        Ads(game).SetMode(row.mode);
        Watch(game, "MenuWatchVideoButton", row.watch, row.endButton);
        EXPECT_EQ(game.CountTagged("HouseVideo"), 0) << "the video is over";
        EXPECT_EQ(game.Store().GetInt("TotalCash"), row.cash);
        EXPECT_EQ(game.Text("TotalCash"), std::to_string(row.cash));
        if (row.message) {
            EXPECT_EQ(game.Text("VideoDialog"), row.message);
        } else {
            EXPECT_FALSE(game.Shown("VideoDialog"));
        }
        if (row.log) {
            EXPECT_EQ(game.T().Captured().Count(row.log, spdlog::level::warn), 1);
        }

        // Paid once: nothing more comes of the same video.
        game.Seconds(3.0);
        EXPECT_EQ(game.Store().GetInt("TotalCash"), row.cash);
    }
}

// The skip must leave the offer's reward type in place and pay nothing. The second request then
// pays a single reward, 3000 + 500 = 3500; a reward kept from the skipped video and paid as well
// would give 4000.
TEST(RewardedVideo, ASkippedVideoKeepsTheRequestedRewardAndTheNextFinishedOnePaysIt) {
    GameSession game;
    Ads(game).SetMode(Mode::Skip);
    Watch(game, "MenuWatchVideoButton", 0.5, "VideoSkipButton");
    auto* offer = game.World().FindObjectOfType<game::um_WatchVideo>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->rewardType, "cash");
    EXPECT_EQ(game.Store().GetInt("TotalCash"), 3000);

    // A skippable video watched to its end finishes.
    Watch(game, "MenuWatchVideoButton", kVideo + 0.1, "VideoCloseButton");
    EXPECT_EQ(game.Store().GetInt("TotalCash"), 3500);
}

// The first message starts at 0 s and hides the panel at 2 s. The second request comes at 1 s and
// does not prolong that, so the panel is gone at the 2 s check although the second message is only
// one second old.
TEST(RewardedVideo, TwoQuickRequestsWithNoVideoShowTheMessageTwiceAndTheFirstHidesIt) {
    GameSession game;
    Ads(game).SetMode(Mode::NotReady);
    ASSERT_TRUE(game.Press("MenuWatchVideoButton"));
    game.Seconds(1.0);
    ASSERT_TRUE(game.Press("MenuWatchVideoButton"));
    EXPECT_TRUE(game.Shown("VideoDialog"));
    game.Seconds(1.0);
    EXPECT_FALSE(game.Shown("VideoDialog")) << "the first message's two seconds are up";
    EXPECT_EQ(game.T().Captured().Count("NO VIDEO"), 0) << "a message, not a log line";
}

TEST(RewardedVideo, AVideoThatBecameUnreadyOnlyLogsAndNothingIsPaid) {
    GameSession game;
    Ads(game).SetMode(Mode::NotReady);
    game::um_AdsController* ads = game::um_AdsController::Instance(game.World());
    ASSERT_NE(ads, nullptr);
    // Calls the controller directly, past the offer's button. The button answers a missing video
    // with the message panel, so this is how the test reaches the controller's own log line.
    ads->ShowRewardedVideo();
    game.Frames(1);
    EXPECT_TRUE(game.T().Captured().Contains(
        "Rewarded video is not ready at the moment! Please try again later!"));
    EXPECT_EQ(game.CountTagged("HouseVideo"), 0);
    EXPECT_EQ(game.Store().GetInt("TotalCash"), 3000);
}

TEST(RewardedVideo, ACashRewardInTheArmoryRaisesItsCashAtOnceAndAGunIsPaidFromIt) {
    GameSession game;
    ASSERT_TRUE(game.Press("PlayButton"));
    const int price = content::GunTable::Guns()[1].price;
    // 400 short of the price, so the gun can be bought only after the reward: price - 400 + 500 =
    // price + 100, and the purchase leaves 100.
    game.Store().SetInt("TotalCash", price - 400);
    game::InventoryManager::Instance->ShowGun(1);
    game.Frames(1);
    Watch(game, "ArmoryWatchVideoButton", kVideo + 0.1, "VideoCloseButton");
    EXPECT_EQ(game.Text("TotalCash"), std::to_string(price + 100));
    ASSERT_TRUE(game.Press("ArmoryBuyButton"));
    EXPECT_EQ(game.Store().GetInt("TotalCash"), 100);
    EXPECT_EQ(game.Store().GetInt("PlayerLock1"), 1);
}

TEST(RewardedVideo, ACashRewardOverThePausedMissionRaisesThePauseMenusCash) {
    GameSession game;
    game.PlayMission(1);
    game.Seconds(0.5);
    ASSERT_TRUE(game.Press("PauseButton"));
    // The pause menu takes a while to come up. The wait is in real seconds, and the next line
    // makes sure the menu is there before its button is used.
    game.Seconds(1.6);
    ASSERT_EQ(game.CountTagged("PausedMenu"), 1);
    // Read at this point so that the checks measure the 500 added, whatever the mission did to the
    // cash before.
    const int before = game.Store().GetInt("TotalCash");
    Watch(game, "PauseWatchVideoButton", kVideo + 0.1, "VideoCloseButton");
    EXPECT_EQ(game.Store().GetInt("TotalCash"), before + 500);
    EXPECT_EQ(game.Text("PauseCash"), std::to_string(before + 500));
    EXPECT_EQ(game.World().clock.TimeScale(), 0.0f) << "the video plays over the stopped game";
}

TEST(RewardedVideo, TheOptionsPanelsVideoHealsThePlayer25InPlay) {
    GameSession game;
    game.PlayMission(1);
    game.Seconds(0.5);
    auto* vitals = game.World().FindObjectOfType<framework::PlayerVitals>();
    ASSERT_NE(vitals, nullptr);
    // The damage makes room for the healing, so that the full 25 can show and is not cut off at
    // the player's maximum.
    vitals->ApplyDamage(50.0f);
    // Read back after the hit, so the check holds even if the damage taken differs from the 50
    // asked for.
    const float hurt = vitals->hitPoints;
    const int cash = game.Store().GetInt("TotalCash");
    ASSERT_TRUE(game.Press("MoreOptionsButton"));
    Watch(game, "OptionsWatchVideoButton", kVideo + 0.1, "VideoCloseButton");
    EXPECT_FLOAT_EQ(vitals->hitPoints, hurt + 25.0f);
    // This offer pays in health, so the cash must stay as it was.
    EXPECT_EQ(game.Store().GetInt("TotalCash"), cash);
}

TEST(AdsController, OneControllerInitialisesTheServiceOnceAndOutlivesSceneLoads) {
    GameSession game;
    const auto& build = game.World().System<engine::Application>()->Settings();
    EXPECT_TRUE(Ads(game).IsInitialized());
    EXPECT_EQ(Ads(game).GameId(), build.adsGameId);
    game::um_AdsController* first = game::um_AdsController::Instance(game.World());
    ASSERT_NE(first, nullptr);

    // A copy made later removes its own object.
    game.World().Instantiate(game::um_AdsController::kTemplate);
    // The copy is gone only after a frame has run, so counting the controllers before this would
    // be too early.
    game.Frames(1);
    EXPECT_EQ(game.World().FindObjectsOfType<game::um_AdsController>().size(), 1u);

    game.PlayMission(1);
    // Comparing the pointer shows that the first controller itself survived the load, and was not
    // replaced by a new one that also makes the count 1.
    EXPECT_EQ(game::um_AdsController::Instance(game.World()), first);
    EXPECT_EQ(game.World().FindObjectsOfType<game::um_AdsController>().size(), 1u);
    EXPECT_EQ(game.T().Captured().Count("ads: initialised"), 1);
}
