/*
 * Instantiates the campaign's levels one at a time and compares what they contain with their rows
 * in Campaign::kMissions. Two recursive counters, one by name and one by tag, tally a level's
 * tree, and the tests hold the tallies against what the chapter calls for. A level is destroyed
 * and a frame run before the next is built. The last test builds the target templates on their
 * own.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/missions/MissionTemplates.h"
#include "engine/core/World.h"
#include "game/core/Campaign.h"
#include "game/mission/MoveTrigger.h"
#include "game/mission/PickupItem.h"
#include "game/npc/AI.h"
#include "tests/game/support/GameSession.h"

using game_test::GameSession;

namespace {

// The walk starts at the level's root, so the root counts too if it matches. The lambda sits in a
// std::function because it has to call itself.
int Count(engine::SceneObject& level, const char* name) {
    int n = 0;
    std::function<void(engine::SceneObject&)> walk = [&](engine::SceneObject& o) {
        if (o.Name() == name) ++n;
        for (engine::SceneObject* c : o.Children()) walk(*c);
    };
    walk(level);
    return n;
}

int Tagged(engine::SceneObject& level, const char* tag) {
    int n = 0;
    std::function<void(engine::SceneObject&)> walk = [&](engine::SceneObject& o) {
        if (o.CompareTag(tag)) ++n;
        for (engine::SceneObject* c : o.Children()) walk(*c);
    };
    walk(level);
    return n;
}

}  // namespace

TEST(MissionContent, EveryLevelHasASpawnerEnemiesAndWhatItsChapterAsksFor) {
    GameSession game;
    EXPECT_EQ(game.T().Captured().Count("", spdlog::level::err), 0) << "every map loads";
    for (const game::CampaignMission& row : game::Campaign::kMissions) {
        const int mission = row.number;
        SCOPED_TRACE(mission);
        // Chapters are five missions long and numbered from 1, so integer division does it:
        // mission 5 gives 4 / 5 + 1 = 1 and mission 6 gives 5 / 5 + 1 = 2.
        const int chapter = (mission - 1) / 5 + 1;
        engine::SceneObject* level = game.World().Instantiate(std::string(row.level));
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(Tagged(*level, "PlayerSpawner"), 1);
        EXPECT_GE(Tagged(*level, "Flesh"), 3);
        const int targets = Tagged(*level, "RocketSpawner") + Tagged(*level, "25mmSpawner") +
                            Tagged(*level, "RadarSpawner") + Tagged(*level, "TruckSpawner");
        // Comparing two booleans checks both directions: chapter 3 needs at least one target
        // spawner, and a spawner in another chapter fails as well.
        EXPECT_EQ(targets > 0, chapter == 3);
        const bool rescues = chapter == 2 || chapter == 4;
        EXPECT_EQ(Tagged(*level, "npcMove") > 0, rescues);
        EXPECT_EQ(Count(*level, "RescueGoal") > 0, rescues);
        int collectibles = 0;
        for (auto* pickup : level->GetComponentsInChildren<game::PickupItem>(true)) {
            collectibles += game::PickupItem::IsCollectible(pickup->Object().Name()) ? 1 : 0;
        }
        // Only a chapter that collects, and not a mission whose pickups start collected.
        const int needed = chapter == 4 && !row.pickupsPreset ? row.pickups : 0;
        // Outside chapter 4 the needed count is 0, so a stray collectible there fails too.
        EXPECT_EQ(collectibles, needed);
        game.World().Destroy(level);
        game.Frames(1);
    }
}

TEST(MissionContent, EveryHostageHasATriggerToAnExtractionPointAndEachChapterGrows) {
    GameSession game;
    for (int chapter : {2, 4}) {
        SCOPED_TRACE(chapter);
        // Starts again at zero for each chapter. The growth check relies on the table listing a
        // chapter's missions in order.
        int before = 0;
        for (const game::CampaignMission& row : game::Campaign::kMissions) {
            if (row.chapter != chapter) continue;
            SCOPED_TRACE(row.number);
            engine::SceneObject* level = game.World().Instantiate(std::string(row.level));
            ASSERT_NE(level, nullptr);
            const auto triggers = level->GetComponentsInChildren<game::MoveTrigger>(true);
            const int hostages = Tagged(*level, "npcMove");
            EXPECT_EQ(static_cast<int>(triggers.size()), hostages) << "one trigger each";
            EXPECT_GE(hostages, before) << "no fewer hostages than the mission before";
            before = hostages;
            int starting = 0, chained = 0;
            for (const game::MoveTrigger* trigger : triggers) {
                ASSERT_TRUE(trigger->npcToMove);
                EXPECT_TRUE(trigger->npcToMove->Object().CompareTag("npcMove"));
                ASSERT_TRUE(trigger->movePosition);
                EXPECT_EQ(trigger->movePosition->Name(), "RescueGoal");
                EXPECT_FALSE(trigger->followSnds.empty());
                starting += trigger->isStartingTrigger ? 1 : 0;
                chained += trigger->nextMoveTrigger ? 1 : 0;
            }
            // A chain of three has one starting trigger and two that point to a next one, 1 + 2 =
            // 3. Two starts with a single link between them also give 2 + 1 = 3.
            EXPECT_EQ(starting + chained, hostages) << "every other trigger is opened by one";
            game.World().Destroy(level);
            game.Frames(1);
        }
    }
}

TEST(MissionContent, EveryTargetTemplateIsAnExplodeableTarget) {
    GameSession game;
    for (int kind = 0; kind < 4; ++kind) {
        engine::SceneObject* target =
            game.World().Instantiate(content::MissionTemplates::TargetPath(kind));
        ASSERT_NE(target, nullptr) << kind;
        EXPECT_EQ(target->Tag(), "Explodeable");
    }
}
