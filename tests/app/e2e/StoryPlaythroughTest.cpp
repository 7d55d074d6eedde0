/*
 * Plays the story to its end with a bot, once through StoryBot::Run and once through a script that
 * presses through the menus and switches the bot on. Both tests reset the static Constants before
 * building a host, since those would carry one run's state into the next. The store is left as on
 * a new install, so the bot gets no bought gear from it.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/Host.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "app/StoryBot.h"
#include "app/StoryPilot.h"
#include "engine/platform/SettingsStore.h"
#include "game/core/Constants.h"

TEST(StoryPlaythrough, OnAFreshInstallTheBotClimbsInKnifesAGuardTakesTheIntelAndGetsOut) {
    // Two seeds keep the result from resting on one lucky run; each has its own host and store.
    for (unsigned long long seed : {3ull, 8ull}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        game::Constants::ResetForNewRun();
        app::Host host(app::HostOptions{"", true, seed});
        engine::World& world = host.GetWorld();
        ASSERT_TRUE(host.Boot());
        std::ostringstream out;
        ASSERT_EQ(app::StoryBot::Run(world, {}, out), app::StoryBot::kCleared) << out.str();
        const std::string log = out.str();
        // A cleared result does not say how it came about, so the log is searched for the steps on
        // the way.
        EXPECT_NE(log.find("bot: intel taken"), std::string::npos) << log;
        EXPECT_NE(log.find("bot: a guard knifed from behind"), std::string::npos) << log;
        // The story opens no mission of the campaign.
        EXPECT_EQ(world.System<engine::SettingsStore>()->GetInt("UnlockedLevels"), 0);
    }
}

TEST(StoryPlaythrough, AScenariosBotOnInTheStoryPlaysItWithTheStorysOwnPilot) {
    game::Constants::ResetForNewRun();
    app::Host host(app::HostOptions{"", true, 5});
    engine::World& world = host.GetWorld();
    ASSERT_TRUE(host.Boot());
    std::ostringstream out;
    std::string error;
    auto script = app::ScenarioScript::Parse(
        "press PlayButton\n"
        "press ArmoryPlayButton\n"
        "press StoryModeButton\n"
        "press ModePlayButton\n"
        "press StoryStartButton\n"
        "wait 3\n"
        "expect-scene Story\n"
        "bot on\n"
        "bot on\n",  // a second time changes nothing
        error);
    ASSERT_TRUE(script) << error;
    constexpr float kFrame = 1.0f / 60.0f;
    // The runner is a temporary that ends with this statement, while the pilot stays in the world
    // and plays on in the loop below.
    ASSERT_EQ(app::ScenarioRunner(world, kFrame, out).Run(*script), app::ScenarioRunner::kEnded)
        << out.str();
    // A second pilot would mean two of them steering the same player.
    EXPECT_EQ(world.FindObjectsOfType<app::StoryPilot>().size(), 1u);
    const double giveUp = world.clock.GameTime() + 600.0;
    while (!world.FindWithTag("ClearMenu") && !world.FindWithTag("FailedMenu") &&
           world.clock.GameTime() < giveUp)
        world.Step(kFrame);
    EXPECT_NE(world.FindWithTag("ClearMenu"), nullptr) << out.str();
}
