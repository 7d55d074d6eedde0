/*
 * Plays three survival waves with a bot from a prepared store and checks that the cash at the end
 * is exactly what the waves paid.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/Host.h"
#include "app/SurvivalBot.h"
#include "engine/platform/SettingsStore.h"
#include "game/core/Constants.h"

TEST(SurvivalPlaythrough, FromAStoreWithoutCashTheBotSurvivesThreeWavesPaidForEach) {
    game::Constants::ResetForNewRun();
    app::Host host(app::HostOptions{"", true, 11});
    engine::World& world = host.GetWorld();
    ASSERT_TRUE(host.Boot());
    // A player with an assault rifle chosen, a couple of medikits and no cash at all, so
    // the bot can buy nothing on the way.
    engine::SettingsStore& store = *world.System<engine::SettingsStore>();
    // The cash is set to 0 outright because a fresh install starts with some. Only the first entry
    // names std::pair: the list's type is deduced from it, and the other braces convert to that
    // type.
    for (const auto& [key, value] : {std::pair{"TotalCash", 0},
                                     {"PlayerLock0", 1},
                                     {"PlayerLock4", 1},
                                     {"PrimaryWeapon4", 1},
                                     {"PrimaryWeaponIndex", 5},
                                     {"SelectedPlayer", 4},
                                     {"FirsrtTimePistolPrimary", 1},
                                     {"FirstGranade", 1},
                                     {"TotalMedikits", 2}})
        store.SetInt(key, value);

    std::ostringstream out;
    app::SurvivalBot::Options options;
    options.waves = 3;
    ASSERT_EQ(app::SurvivalBot::Run(world, options, out), app::SurvivalBot::kSurvived) << out.str();
    // From 0, the waves pay 600, 700 and 800, which makes 2100; a purchase on the way would leave
    // less.
    EXPECT_EQ(store.GetInt("TotalCash"), 600 + 700 + 800) << out.str();
    EXPECT_NE(out.str().find("bot: wave 3 ended, cash 2100"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("bought"), std::string::npos);
}
