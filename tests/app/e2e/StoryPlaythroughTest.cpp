#include <gtest/gtest.h>

#include <sstream>

#include "app/Host.h"
#include "app/StoryBot.h"
#include "engine/platform/SettingsStore.h"
#include "game/core/Constants.h"

TEST(StoryPlaythrough, OnAFreshInstallTheBotClimbsInKnifesAGuardTakesTheIntelAndGetsOut) {
    for (unsigned long long seed : {3ull, 8ull}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        game::Constants::ResetForNewRun();
        app::Host host(app::HostOptions{"", true, seed});
        engine::World& world = host.GetWorld();
        ASSERT_TRUE(host.Boot());
        std::ostringstream out;
        ASSERT_EQ(app::StoryBot::Run(world, {}, out), app::StoryBot::kCleared) << out.str();
        const std::string log = out.str();
        EXPECT_NE(log.find("bot: intel taken"), std::string::npos) << log;
        EXPECT_NE(log.find("bot: a guard knifed from behind"), std::string::npos) << log;
        // The story opens no mission of the campaign.
        EXPECT_EQ(world.System<engine::SettingsStore>()->GetInt("UnlockedLevels"), 0);
    }
}
