/*
 * Checks the table of quality levels and the choice among them, without a renderer. Levels are
 * ordered from cheapest to dearest, and a new QualitySettings starts at the last one, whether the
 * list is built in or supplied. Values outside the supported range are corrected on construction,
 * while a bad switch at run time is reported in the log.
 */
#include "engine/render/QualitySettings.h"

#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

TEST(QualitySettings, DefaultLevelsRunFromLowToHighAndStartAtHigh) {
    QualitySettings quality;
    EXPECT_EQ(quality.Names(), (std::vector<std::string>{"Low", "Medium", "High"}));
    EXPECT_EQ(quality.Level().name, "High");
    const auto& levels = quality.Levels();
    // Compares neighbours: the render scale must rise strictly, while anti-aliasing and shadow
    // size may stay equal.
    for (std::size_t i = 1; i < levels.size(); ++i) {
        EXPECT_LT(levels[i - 1].renderScale, levels[i].renderScale);
        EXPECT_LE(levels[i - 1].antiAliasing, levels[i].antiAliasing);
        EXPECT_LE(levels[i - 1].shadowMap, levels[i].shadowMap);
    }
    EXPECT_GT(levels.back().shadowMap, 0);  // only the top level draws shadows
    EXPECT_EQ(levels[1].shadowMap, 0);
    EXPECT_FALSE(levels.front().surfaceDetail);
    EXPECT_FALSE(levels.front().fog);
    EXPECT_TRUE(levels.back().fog);
    EXPECT_FLOAT_EQ(levels.back().renderScale, 1.0f);
    EXPECT_GT(levels.front().textureSize, 0);  // Low keeps textures smaller
    EXPECT_EQ(levels.back().textureSize, 0);   // High as made
    EXPECT_TRUE(levels.back().ambientOcclusion);
}

TEST(QualitySettings, SwitchesByIndexOrNameAndRefusesUnknownLevels) {
    TestWorld t;
    QualitySettings& quality = t->AddSystem<QualitySettings>();
    quality.SetLevel(0);
    t.Step();
    EXPECT_EQ(quality.Level().name, "Low");
    EXPECT_TRUE(quality.SetLevel("Medium"));
    EXPECT_EQ(quality.LevelIndex(), 1);

    EXPECT_FALSE(quality.SetLevel("Ultra"));
    EXPECT_EQ(quality.LevelIndex(), 1);
    // An index out of range goes to the nearest end, unlike an unknown name, which leaves the
    // level as it was. Both kinds are logged, hence three messages.
    quality.SetLevel(7);
    EXPECT_EQ(quality.LevelIndex(), 2);
    quality.SetLevel(-1);
    EXPECT_EQ(quality.LevelIndex(), 0);
    EXPECT_EQ(t.Captured().Count("does not exist"), 3);
}

TEST(QualitySettings, CustomLevelsAreKeptWithinWhatTheRendererCanDo) {
    // The scale is held within 0.25 to 1, and sample counts of 3 and 16 come down to 2 and 8.
    QualitySettings quality({{"Tiny", 0.05f, false, 3}, {"Huge", 2.0f, true, 16}});
    EXPECT_FLOAT_EQ(quality.Levels()[0].renderScale, 0.25f);
    EXPECT_EQ(quality.Levels()[0].antiAliasing, 2);
    EXPECT_FLOAT_EQ(quality.Levels()[1].renderScale, 1.0f);
    EXPECT_EQ(quality.Levels()[1].antiAliasing, 8);
    EXPECT_EQ(quality.Level().name, "Huge");
}
