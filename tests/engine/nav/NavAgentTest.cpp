/*
 * Walks navigation agents over a baked floor and checks their paths, speed, stopping and their
 * place in the crowd. WallLevel builds the level and must come before an agent is created or a
 * path is asked for. SetDestination then gives the agent a path, and the fixture's world is
 * stepped until HasPath turns false on arrival. Positions are compared on the ground plane, with a
 * tolerance, because the mesh surface only follows the floor roughly.
 */
#include <gtest/gtest.h>

#include "tests/engine/nav/NavFixture.h"

using namespace engine;

namespace {

class NavAgentTest : public nav_test::NavFixture {
protected:
    // The floor with a wall across the middle, x = 0, from z = -8 to 8: the way from one
    // side to the other goes round one of its ends.
    void WallLevel() {
        t.Build([&](World& w) {
            SceneObject& level = Floor(w);
            Block(w, "Wall", glm::vec3(0, 1.5f, 0), glm::vec3(1, 3, 16), &level);
            // The surface bakes the mesh itself while the level is built, so no test here has to
            // bake before using it.
            level.AddComponent<NavMeshSurface>();
        });
        // A failure here returns from WallLevel only. The calling test carries on without a mesh.
        ASSERT_TRUE(nav->HasMesh());
    }
    // Leaves out y, so a small height difference between floor and mesh does not count as
    // distance.
    static float Distance2D(glm::vec3 a, glm::vec3 b) {
        return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
    }
};

}  // namespace

TEST_F(NavAgentTest, WalksAroundAnObstacleToItsDestination) {
    WallLevel();
    NavAgent& agent = Agent(glm::vec3(-6, 0, 0));
    ASSERT_TRUE(agent.IsOnNavMesh());
    const glm::vec3 goal(6, 0, 0);
    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_TRUE(agent.HasPath()) << "at once, while the path is planned";
    EXPECT_NEAR(agent.RemainingDistance(), 12.0f, 0.2f) << "straight, until planned";
    t.Step();
    // Past the wall's end at z = 8, each side leg is about 9.7 long, sqrt(5.5² + 8²), and the end
    // is 1 wide. That makes roughly 20.4, well over the straight 12.
    EXPECT_GT(agent.RemainingDistance(), 18.0f) << "round the wall";

    bool crossedTheWall = false;
    ASSERT_TRUE(t.StepUntil(
        [&] {
            glm::vec3 p = agent.GetTransform().Position();
            // The wall is 1 thick and 16 long, so this box is its footprint. It is checked every
            // frame, since the end position alone would not show a shortcut.
            if (std::abs(p.x) < 0.5f && std::abs(p.z) < 8.0f) crossedTheWall = true;
            return !agent.HasPath();
        },
        20.0));
    EXPECT_FALSE(crossedTheWall);
    EXPECT_LT(Distance2D(agent.GetTransform().Position(), goal), 0.15f);
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    EXPECT_GT(agent.GetTransform().Forward().x, 0.5f) << "turned toward where it walked";
}

TEST_F(NavAgentTest, StopsWhereItIsAndResumesItsPath) {
    WallLevel();
    NavAgent& agent = Agent(glm::vec3(-6, 0, 0));
    agent.SetDestination(glm::vec3(6, 0, 0));
    // Gets the agent moving first, so that Stop has a speed to bring to 0.
    t.Advance(1.0);
    agent.Stop();
    EXPECT_TRUE(agent.IsStopped());
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
    const glm::vec3 stoppedAt = agent.GetTransform().Position();
    t.Advance(1.0);
    EXPECT_LT(Distance2D(agent.GetTransform().Position(), stoppedAt), 0.01f);
    EXPECT_TRUE(agent.HasPath()) << "a stopped agent keeps its path";

    agent.Resume();
    t.Advance(0.5);
    EXPECT_GT(Distance2D(agent.GetTransform().Position(), stoppedAt), 0.5f);
    EXPECT_TRUE(t.StepUntil([&] { return !agent.HasPath(); }, 20.0));
    EXPECT_LT(Distance2D(agent.GetTransform().Position(), glm::vec3(6, 0, 0)), 0.15f);
}

TEST_F(NavAgentTest, SpeedAndAccelerationShapeTheWalk) {
    WallLevel();
    // Start and goal lie on the same side of the wall, 20 apart in a straight line, so no corner
    // slows the agent while its speed is measured.
    NavAgent& agent = Agent(glm::vec3(-6, 0, -10));
    agent.speed = 1.5f;
    agent.acceleration = 3.0f;
    agent.SetDestination(glm::vec3(-6, 0, 10));
    t.Advance(0.25);
    // 3 per second for 0.25 s gives 0.75, half of the top speed.
    EXPECT_NEAR(glm::length(agent.Velocity()), 0.75f, 0.1f) << "still speeding up";
    t.Advance(1.0);
    EXPECT_NEAR(glm::length(agent.Velocity()), 1.5f, 0.05f);
    agent.speed = 4.0f;  // applies at once
    t.Advance(1.5);
    // Going from 1.5 to 4.0 at 3 per second takes about 0.83 s, so 1.5 s is enough to reach the
    // new speed.
    EXPECT_NEAR(glm::length(agent.Velocity()), 4.0f, 0.1f);
}

TEST_F(NavAgentTest, NothingMovesWhileTheGameIsPaused) {
    WallLevel();
    NavAgent& agent = Agent(glm::vec3(-6, 0, 0));
    agent.SetDestination(glm::vec3(6, 0, 0));
    t.Advance(0.5);
    const glm::vec3 at = agent.GetTransform().Position();
    t.SetTimeScale(0.0f);
    t.Advance(1.0);
    // Compared exactly, with no tolerance: at time scale 0 the agent must not creep at all.
    EXPECT_EQ(agent.GetTransform().Position(), at);
}

TEST_F(NavAgentTest, AnAgentOffTheMeshSaysSoAndDoesNothingElse) {
    WallLevel();
    const glm::vec3 far(100, 0, 100);
    NavAgent& agent = Agent(far);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination(glm::vec3(6, 0, 0)));
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(t.Captured().Count("off the navigation mesh", spdlog::level::warn), 1);
    t.Advance(1.0);
    // Time passing does not pull the agent to the mesh. It stays exactly where it was put.
    EXPECT_EQ(agent.GetTransform().Position(), far);
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));

    // Moved within reach of the mesh, it is placed on it.
    agent.GetTransform().SetPosition(glm::vec3(-6, 0.5f, 0));
    // No frame passes between the move and this check, so being placed on the mesh does not wait
    // for a Step.
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_NEAR(agent.GetTransform().Position().y, 0.0f, 0.15f) << "onto the mesh surface";
}

TEST_F(NavAgentTest, AScriptMovingTheTransformWarpsTheAgent) {
    WallLevel();
    NavAgent& agent = Agent(glm::vec3(-6, 0, 0));
    agent.SetDestination(glm::vec3(-6, 0, 10));
    t.Advance(0.5);
    // Puts the agent on the far side of the wall, so its old route no longer fits and it has to
    // find a way back round.
    agent.GetTransform().SetPosition(glm::vec3(6, 0, 10));
    t.Step();
    // If the crowd kept its own position, this frame would write it back and x would be near -6
    // again.
    EXPECT_GT(agent.GetTransform().Position().x, 5.0f);
    EXPECT_TRUE(agent.HasPath()) << "keeps its destination";
    EXPECT_TRUE(t.StepUntil([&] { return !agent.HasPath(); }, 30.0));
    EXPECT_LT(Distance2D(agent.GetTransform().Position(), glm::vec3(-6, 0, 10)), 0.15f);
}

TEST_F(NavAgentTest, AgentsLeaveTheCrowdWhenDisabledAndRejoinOnANewMesh) {
    WallLevel();
    NavAgent& agent = Agent(glm::vec3(-6, 0, 0));
    EXPECT_EQ(nav->AgentCount(), 1u);
    agent.Object().SetActive(false);
    EXPECT_EQ(nav->AgentCount(), 0u);
    agent.Object().SetActive(true);
    EXPECT_TRUE(agent.IsOnNavMesh());
    // Removes the mesh from under a live agent. The agent itself is left alone here, so it has to
    // rejoin by itself after the new bake.
    nav->Clear();
    EXPECT_FALSE(agent.IsOnNavMesh());
    ASSERT_TRUE(nav->BakeScene(t.GetWorld()));
    EXPECT_TRUE(agent.IsOnNavMesh());
}

TEST_F(NavAgentTest, FindPathTurnsTheCornersOfAWallAndRefusesPointsOffTheMesh) {
    WallLevel();
    std::vector<glm::vec3> path = nav->FindPath({-6, 0, 0}, {6, 0, 0});
    // Start, goal and at least one corner between them.
    ASSERT_GE(path.size(), 3u) << "a straight line would cross the wall";
    EXPECT_LT(Distance2D(path.front(), {-6, 0, 0}), 0.2f);
    EXPECT_LT(Distance2D(path.back(), {6, 0, 0}), 0.2f);
    float length = 0;
    for (std::size_t i = 1; i < path.size(); ++i) length += Distance2D(path[i - 1], path[i]);
    EXPECT_GT(length, 18.0f);
    // One end off the mesh gives an empty path, not a partial one to the nearest point.
    EXPECT_TRUE(nav->FindPath({-6, 0, 0}, {100, 0, 100}).empty());
}
