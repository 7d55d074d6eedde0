/*
 * Plays campaign missions from start to finish with a bot at the controls, then checks the game's
 * state and what the store holds. Each run builds its own Game, whose store is filled by a script
 * or left as on a new install. One test presses through the menus and steps the world itself; the
 * others hand the run to AutoplayBot::Run. Constants are static and outlive a Game, so its
 * constructor resets them before booting.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/AutoplayBot.h"
#include "app/Host.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "game/core/Constants.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The game as it starts on a phone: scene 0, a store (in memory here), a fixed seed.
struct Game {
    app::Host host{app::HostOptions{"", true, 7}};
    // Members are built in the order they are declared, so host has to stay above this reference
    // into it.
    engine::World& world = host.GetWorld();
    std::ostringstream out;

    Game() {
        game::Constants::ResetForNewRun();
        host.Boot();
    }
    engine::SettingsStore& Store() { return *world.System<engine::SettingsStore>(); }

    // The runner is new for each script but the world is shared, so a later script goes on from
    // where the last one left the game.
    app::ScenarioRunner::Result Script(const std::string& text) {
        std::string error;
        auto script = app::ScenarioScript::Parse(text, error);
        EXPECT_TRUE(script) << error;
        app::ScenarioRunner runner(world, kFrame, out);
        return runner.Run(*script);
    }
    // A failed lookup returns its error in brackets, so the comparison fails with the reason in
    // view.
    std::string TextOf(const std::string& name) {
        std::string error;
        engine::Text* text = engine::UiQuery::FindText(world, name, error);
        return text ? text->GetText() : "(" + error + ")";
    }
};

// A player who has come this far: the missions up to `unlocked` + 1 open, an assault rifle
// bought and chosen, a few medikits.
void MidRangeStore(Game& g, int unlocked) {
    g.Script("set-key UnlockedLevels " + std::to_string(unlocked) +
             "\n"
             "set-key PlayerLock0 1\n"
             "set-key PlayerLock4 1\n"
             "set-key PrimaryWeapon4 1\n"
             "set-key PrimaryWeaponIndex 5\n"
             "set-key SelectedPlayer 4\n"
             "set-key FirsrtTimePistolPrimary 1\n"
             "set-key FirstGranade 1\n"
             "set-key TotalMedikits 5\n");
}

}  // namespace

TEST(MissionPlaythrough, AFreshInstallReachesMissionOneAndTheBotClearsIt) {
    Game g;
    // The script ends right after switching the bot on; the mission itself is played by the loop
    // below.
    ASSERT_EQ(g.Script("expect-text TotalCash 3000\n"
                       "press PlayButton\n"
                       "press ArmoryPlayButton\n"
                       "press MissionModeButton\n"
                       "press ModePlayButton\n"
                       "press Chapter1Button\n"
                       "press ChapterPlayButton\n"
                       "press Mission1Button\n"
                       "press MissionStartButton\n"
                       "wait 3\n"
                       "expect-scene Chapters\n"
                       "bot on\n"),
              app::ScenarioRunner::kEnded)
        << g.out.str();
    // 600 seconds of game time is 36000 frames of 1/60 second, after which a stuck bot fails the
    // test instead of stepping on.
    const double giveUp = g.world.clock.GameTime() + 600.0;
    while (!g.world.FindWithTag("ClearMenu") && !g.world.FindWithTag("FailedMenu") &&
           g.world.clock.GameTime() < giveUp)
        g.world.Step(kFrame);
    // The loop also ends on a failed mission or at the time limit, so the clear menu has to be
    // looked for again.
    ASSERT_NE(g.world.FindWithTag("ClearMenu"), nullptr) << g.out.str();
    // One more frame runs before the reads, for work the menu does after the frame it appears in.
    g.world.Step(kFrame);
    EXPECT_EQ(g.TextOf("BonusCash"), "400");
    // The 3000 of a fresh install plus the bonus of 400.
    EXPECT_EQ(g.Store().GetInt("TotalCash"), 3400);
    EXPECT_EQ(g.Store().GetInt("UnlockedLevels"), 1);
    EXPECT_EQ(g.Store().GetInt("CurrentLevel"), 2);
}

TEST(MissionPlaythrough, TheBotClearsEveryMissionOfChapterOne) {
    for (int mission = 1; mission <= 5; ++mission) {
        SCOPED_TRACE("mission " + std::to_string(mission));
        // A new Game for each mission keeps the cash, unlocks and medikits of one from affecting
        // the next.
        Game g;
        // A value of 4 opens missions 1 to 5, so the same store serves the whole chapter.
        MidRangeStore(g, 4);
        app::AutoplayBot::Options options;
        options.mission = mission;
        options.frameTime = kFrame;
        EXPECT_EQ(app::AutoplayBot::Run(g.world, options, g.out), app::AutoplayBot::kCleared)
            << g.out.str();
    }
}

TEST(MissionPlaythrough, TheBotFreesTheHostagesOfTheFirstMissionOfChaptersTwoAndFour) {
    for (int mission : {6, 16}) {
        SCOPED_TRACE("mission " + std::to_string(mission));
        Game g;
        // Opens just enough: 5 for mission 6 and 15 for mission 16. The check at the end can then
        // see the clear raise the count by one.
        MidRangeStore(g, mission - 1);
        app::AutoplayBot::Options options;
        options.mission = mission;
        options.frameTime = kFrame;
        EXPECT_EQ(app::AutoplayBot::Run(g.world, options, g.out), app::AutoplayBot::kCleared)
            << g.out.str();
        EXPECT_TRUE(game::Constants::allHostagesSaved);
        EXPECT_EQ(game::Constants::hostagesLeft, 0);
        EXPECT_EQ(g.Store().GetInt("UnlockedLevels"), mission);
    }
}

TEST(MissionPlaythrough, TheBotRefusesAMissionTheStoreHasNotUnlocked) {
    Game g;
    app::AutoplayBot::Options options;
    // The store is left as on a new install, where UnlockedLevels is 0 and mission 3 is still
    // closed.
    options.mission = 3;
    EXPECT_EQ(app::AutoplayBot::Run(g.world, options, g.out), app::AutoplayBot::kLocked);
    EXPECT_NE(g.out.str().find("mission 3 is locked"), std::string::npos);
}

TEST(MissionPlaythrough, TheBotClearsTheFirstTargetMissionFromAMidRangeStore) {
    Game g;
    // Chapter 3 open, an assault rifle and the pistol, three grenades, three medikits.
    g.Script(
        "set-key UnlockedLevels 10\n"
        "set-key PlayerLock0 1\n"
        "set-key PlayerLock4 1\n"
        "set-key PrimaryWeapon4 1\n"
        "set-key PrimaryWeaponIndex 5\n"
        "set-key SecondaryWeaponIndex 1\n"
        "set-key SelectedPlayer 4\n"
        "set-key FirsrtTimePistolPrimary 1\n"
        "set-key FirstGranade 1\n"
        "set-key TotalGranades 3\n"
        "set-key TotalMedikits 3\n");
    app::AutoplayBot::Options options;
    // The furthest mission open when UnlockedLevels is 10; clearing it raises that to 11.
    options.mission = 11;
    options.frameTime = kFrame;
    ASSERT_EQ(app::AutoplayBot::Run(g.world, options, g.out), app::AutoplayBot::kCleared)
        << g.out.str();
    EXPECT_EQ(game::Constants::targetsToDestroy, 0);
    EXPECT_TRUE(game::Constants::allTargetsDestroyed);
    EXPECT_EQ(g.Store().GetInt("UnlockedLevels"), 11);
    // The log shows that the bot picked out a target by name, which the final counts alone would
    // not tell.
    EXPECT_NE(g.out.str().find("going for the target Rocket Launcher"), std::string::npos);
}
