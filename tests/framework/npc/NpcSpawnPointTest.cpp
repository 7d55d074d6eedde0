/*
 * Checks that a spawn point creates agents from a named template, hands them their orders and
 * replaces the dead within its limits. SetUp registers a small template, a route of three
 * waypoints and one spawn point. Each test adjusts the spawn point's fields before the first
 * frame, because spawning happens as frames are stepped. The result is read from the spawned
 * agent, which is found through the roster and records the calls it receives.
 */
#include <gtest/gtest.h>

#include "framework/npc/NpcSpawnPoint.h"
#include "framework/npc/NpcVitals.h"
#include "framework/npc/PatrolRoute.h"
#include "tests/framework/npc/NpcFixture.h"

namespace {

class NpcSpawnPointTest : public npc_test::NpcFixture {
protected:
    void SetUp() override {
        t->templates.Register(
            "Test/Agent",
            [](engine::World& w, engine::SceneObject* parent) -> engine::SceneObject& {
                engine::SceneObject& o = w.CreateObject("Spawned", parent);
                o.AddComponent<npc_test::TestAgent>().factionNum = 2;
                // Few enough hit points that the 50 damage dealt in the respawn test kills at
                // once.
                o.AddComponent<framework::NpcVitals>().hitPoints = 10.0f;
                return o;
            });
        t.Build([&](engine::World& w) {
            route = &w.CreateObject("Route").AddComponent<framework::PatrolRoute>();
            for (int i = 0; i < 3; ++i) {
                // Children of the route at x = 0, 5 and 10, all at z = 10, so a position
                // identifies its waypoint.
                w.CreateObject("Waypoint " + std::to_string(i), &route->Object())
                    .transform.SetPosition({5.0f * static_cast<float>(i), 0.0f, 10.0f});
            }
            engine::SceneObject& o = w.CreateObject("Spawn");
            o.transform.SetPosition({1, 0, 2});
            spawn = &o.AddComponent<framework::NpcSpawnPoint>();
            spawn->npcTemplate = "Test/Agent";
        });
    }

    // The agent that registered last, or null while the roster is empty. It joins in its Start, so
    // enough frames must pass after the spawn.
    npc_test::TestAgent* Spawned() {
        auto agents = roster->Agents();
        return agents.empty() ? nullptr : dynamic_cast<npc_test::TestAgent*>(agents.back());
    }

    framework::PatrolRoute* route = nullptr;
    framework::NpcSpawnPoint* spawn = nullptr;
};

}  // namespace

TEST_F(NpcSpawnPointTest, ARouteWithoutAListTakesItsChildrenInOrder) {
    t.Step();
    ASSERT_EQ(route->Count(), 3);
    EXPECT_EQ(route->Waypoint(1)->Name(), "Waypoint 1");
    EXPECT_EQ(route->IndexOf(route->Waypoint(2)), 2);
    // Indices run from 0 to 2; one past either end gives null instead of wrapping around.
    EXPECT_EQ(route->Waypoint(3), nullptr);
    EXPECT_EQ(route->Waypoint(-1), nullptr);
}

TEST_F(NpcSpawnPointTest, ASpawnedAgentIsToldWhereItComesFromAndSentToItsFirstWaypoint) {
    spawn->patrolRoute = route;
    // Counted from one, unlike the route's own index: 2 means the child at index 1, which stands
    // at (5, 0, 10).
    spawn->firstWaypoint = 2;
    spawn->huntPlayer = true;
    t.Step(2);
    npc_test::TestAgent* agent = Spawned();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->GetTransform().Position(), glm::vec3(1, 0, 2));
    EXPECT_EQ(agent->spawnPoint.Get(), spawn);
    EXPECT_TRUE(agent->spawned);
    EXPECT_TRUE(agent->huntPlayer);
    EXPECT_EQ(agent->patrolRoute.Get(), route);
    EXPECT_EQ(agent->firstWaypoint, 2);
    EXPECT_FALSE(agent->walkOnPatrol) << "it runs to its route";
    EXPECT_FALSE(agent->standWatch);
    EXPECT_EQ(agent->spawnCalls, 1) << "restarted once its fields are set";
    EXPECT_EQ(agent->goToCalls, 1);
    EXPECT_EQ(agent->goTo, glm::vec3(5, 0, 10)) << "waypoint 2 of the route";
    EXPECT_TRUE(agent->goToRun);
}

TEST_F(NpcSpawnPointTest, WithoutARouteTheAgentRunsToThePlayer) {
    Player({-4, 0, -6});
    t.Step(2);
    npc_test::TestAgent* agent = Spawned();
    ASSERT_NE(agent, nullptr);
    EXPECT_FALSE(agent->huntPlayer) << "a spawn point that does not hunt leaves the flag alone";
    // Without a route the destination is the player's position at its feet.
    EXPECT_EQ(agent->goTo, glm::vec3(-4, 0, -6));
}

TEST_F(NpcSpawnPointTest, ADeadAgentIsReplacedAfterTheDelayUpToTheTotal) {
    spawn->totalSpawns = 2;
    spawn->respawnDelay = 3.0f;
    t.Step(2);
    ASSERT_EQ(spawn->AliveCount(), 1);
    // A direct call is refused as well while the first agent lives, although the total of two is
    // not used up.
    EXPECT_EQ(spawn->SpawnNPC(), nullptr) << "one alive at a time";

    Spawned()->Object().GetComponent<framework::NpcVitals>()->Damage(50.0f);
    t.Step();
    EXPECT_EQ(spawn->AliveCount(), 0);
    // Still short of the three-second delay, counting the frame stepped above; the next 0.4
    // seconds pass it.
    t.Advance(2.8);
    EXPECT_EQ(spawn->SpawnedCount(), 1);
    t.Advance(0.4);
    EXPECT_EQ(spawn->SpawnedCount(), 2);
    EXPECT_EQ(spawn->AliveCount(), 1);

    Spawned()->Object().GetComponent<framework::NpcVitals>()->Damage(50.0f);
    // Longer than the delay, so the total is what holds back a third agent.
    t.Advance(5.0);
    EXPECT_EQ(spawn->SpawnedCount(), 2) << "no more than its total";
    EXPECT_EQ(roster->Count(), 0u);
}

TEST_F(NpcSpawnPointTest, AMissingTemplateIsAWarningAndNoAgent) {
    spawn->npcTemplate = "Test/Nothing";
    t.Step(2);
    EXPECT_EQ(spawn->AliveCount(), 0);
    // The unknown name ends up in the log and the frames go on without an agent.
    EXPECT_TRUE(t.Captured().Contains("no template \"Test/Nothing\""));
}
