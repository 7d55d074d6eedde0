#include <gtest/gtest.h>

#include <fmt/format.h>
#include <string>

#include "game/core/Campaign.h"

using game::Campaign;
using game::CampaignMission;

// The rules the campaign's rows are written to: five missions a chapter, a bonus rising by
// 50 from 400, collectibles only from mission 11 on, and mission 16's pickups waived.
TEST(Campaign, EveryRowFollowsTheCampaignRules) {
    constexpr std::array<int, 20> kPickups = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                              1, 1, 2, 2, 3, 1, 1, 2, 2, 3};
    ASSERT_EQ(Campaign::kMissionCount, 20);
    for (const CampaignMission& row : Campaign::kMissions) {
        const int n = row.number;
        SCOPED_TRACE(n);
        EXPECT_EQ(Campaign::Mission(n), &row);
        EXPECT_EQ(row.chapter, (n - 1) / 5 + 1);
        EXPECT_EQ(row.bonusCash, 400 + 50 * (n - 1));
        EXPECT_EQ(row.pickups, kPickups[static_cast<std::size_t>(n - 1)]);
        EXPECT_EQ(row.pickupsPreset, n == 16);
        EXPECT_EQ(row.map, fmt::format("mission{:02d}.map", n));
        EXPECT_EQ(row.level, fmt::format("Levels/Mission{:02d}", n));
        // Briefings are shown as written, with the typographic apostrophe.
        EXPECT_FALSE(row.description.empty());
        EXPECT_EQ(row.description.find('\''), std::string_view::npos);
    }
    EXPECT_NE(Campaign::Mission(10)->description.find("enemy\u2019s"), std::string_view::npos);
}

TEST(Campaign, LooksUpMissionsAndChaptersAndAnswersNothingOutsideTheTable) {
    struct Case {
        int mission, chapter;
    };
    for (const Case& c : {Case{1, 1}, Case{5, 1}, Case{6, 2}, Case{15, 3}, Case{16, 4}, Case{20, 4},
                          Case{0, 0}, Case{21, 0}, Case{-3, 0}}) {
        EXPECT_EQ(Campaign::ChapterOf(c.mission), c.chapter) << c.mission;
        EXPECT_EQ(Campaign::Mission(c.mission) != nullptr, c.chapter != 0) << c.mission;
    }
    for (int k = 1; k <= Campaign::kChapters; ++k) {
        EXPECT_EQ(Campaign::FirstOf(k), 5 * k - 4) << k;
        EXPECT_EQ(Campaign::LastOf(k), 5 * k) << k;
    }
    EXPECT_EQ(Campaign::FirstOf(5), 0);
    EXPECT_EQ(Campaign::LastOf(0), 0);
    // A column keeps the table's order.
    constexpr auto bonus = Campaign::Column<&CampaignMission::bonusCash>();
    EXPECT_EQ(bonus.front(), 400);
    EXPECT_EQ(bonus.back(), 1350);
}
