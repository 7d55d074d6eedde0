/*
 * Bakes small levels into navigation meshes and checks what goes in, what comes out and when the
 * cache file is used. A bake collects the level's colliders, derives a key from geometry and
 * settings, and then loads a matching file or builds the mesh and stores it. LastBake tells which
 * of the two happened, and describes the latest bake only, so tests copy what they need before
 * baking again. The walkable area is probed with SamplePosition, which finds nothing if no mesh
 * lies within the given distance.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/nav/NavGeometry.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/nav/NavFixture.h"

using namespace engine;

namespace {

class NavBake : public nav_test::NavFixture {
protected:
    // The floor with a 4 x 2 x 4 block in its middle.
    SceneObject& BlockLevel() {
        // Carries the object out of the build callback. It is set by the time Build returns.
        SceneObject* level = nullptr;
        t.Build([&](World& w) {
            level = &Floor(w);
            block = &Block(w, "Block", glm::vec3(0, 1, 0), glm::vec3(4, 2, 4), level);
        });
        return *level;
    }
    // Set by BlockLevel and owned by the world. It lets a test move the block between two bakes.
    BoxCollider* block = nullptr;
};

}  // namespace

TEST_F(NavBake, BakesTheLevelOnceAndLoadsItFromTheCacheAfterwards) {
    SceneObject& level = BlockLevel();
    ASSERT_TRUE(nav->BakeFrom(level));
    NavWorld::BakeInfo first = nav->LastBake();
    EXPECT_TRUE(first.ok);
    EXPECT_FALSE(first.fromCache);
    // Floor and block are boxes of 12 triangles each.
    EXPECT_EQ(first.triangles, 24);
    EXPECT_GT(first.polygons, 0);
    EXPECT_TRUE(std::filesystem::exists(first.cacheFile));
    EXPECT_EQ(first.cacheFile.parent_path(), cacheDir);

    // The floor is walkable, up to the agent radius from the block.
    auto onFloor = nav->SamplePosition(glm::vec3(8, 0.5f, 8), 1.0f);
    ASSERT_TRUE(onFloor);
    EXPECT_NEAR(onFloor->y, 0.0f, 0.15f);
    EXPECT_FALSE(nav->SamplePosition(glm::vec3(0, 0, 0), 0.5f)) << "under the block";
    // The block ends at x = 2, so this point is 0.2 from its side. The mesh stops an agent radius
    // away, further than the 0.1 searched.
    EXPECT_FALSE(nav->SamplePosition(glm::vec3(2.2f, 0, 0), 0.1f)) << "within the agent radius";

    ASSERT_TRUE(nav->BakeFrom(level));
    EXPECT_TRUE(nav->LastBake().fromCache);
    EXPECT_EQ(nav->LastBake().polygons, first.polygons);
    // Same geometry and same settings give the same key, which is how the file is found again.
    EXPECT_EQ(nav->LastBake().key, first.key);
}

TEST_F(NavBake, ChangedGeometryOrSettingsBakeAfresh) {
    SceneObject& level = BlockLevel();
    ASSERT_TRUE(nav->BakeFrom(level));
    const std::uint64_t key = nav->LastBake().key;

    block->GetTransform().SetPosition(glm::vec3(3, 1, 0));
    ASSERT_TRUE(nav->BakeFrom(level));
    EXPECT_FALSE(nav->LastBake().fromCache);
    // The moved block changes the geometry, so the key changes and the old file no longer matches.
    EXPECT_NE(nav->LastBake().key, key);

    // The radius decides how far the mesh keeps from obstacles, so a mesh baked for another radius
    // cannot be reused.
    nav->settings.agentRadius = 0.6f;
    ASSERT_TRUE(nav->BakeFrom(level));
    EXPECT_FALSE(nav->LastBake().fromCache);

    nav->settings.maxAgents = 10;  // not a mesh setting
    ASSERT_TRUE(nav->BakeFrom(level));
    EXPECT_TRUE(nav->LastBake().fromCache);
}

TEST_F(NavBake, ADamagedCacheFileIsReportedAndBakedAgain) {
    SceneObject& level = BlockLevel();
    ASSERT_TRUE(nav->BakeFrom(level));
    const auto file = nav->LastBake().cacheFile;
    // The first round replaces the whole content. The second cuts the last 10 bytes off the good
    // file that the first round's bake wrote back.
    for (const char* damage : {"not a navigation mesh", ""}) {
        if (*damage) {
            std::ofstream(file, std::ios::binary | std::ios::trunc) << damage;
        } else {
            // Right header, cut short.
            std::filesystem::resize_file(file, std::filesystem::file_size(file) - 10);
        }
        // Drops messages from the earlier round, so the count of 1 below belongs to this damage
        // alone.
        t.Captured().Clear();
        ASSERT_TRUE(nav->BakeFrom(level)) << damage;
        EXPECT_FALSE(nav->LastBake().fromCache) << damage;
        EXPECT_EQ(t.Captured().Count("navigation cache", spdlog::level::warn), 1) << damage;
        ASSERT_TRUE(nav->BakeFrom(level));
        EXPECT_TRUE(nav->LastBake().fromCache) << "the bad file was replaced";
    }
}

TEST_F(NavBake, OnlyStaticLevelGeometryIsBaked) {
    SceneObject* level = nullptr;
    t.Build([&](World& w) {
        level = &Floor(w);
        // Each block from here on has one reason to be left out: a rigid body, a trigger, an
        // agent, layer 9, a disabled collider or an inactive parent. Only the layer depends on the
        // mask passed in.
        Block(w, "Crate", glm::vec3(5, 0.5f, 5), glm::vec3(1), level)
            .Object()
            .AddComponent<RigidBody>();
        Block(w, "Zone", glm::vec3(-5, 0.5f, 5), glm::vec3(2), level).isTrigger = true;
        Block(w, "Npc", glm::vec3(-5, 1, -5), glm::vec3(1, 2, 1), level)
            .Object()
            .AddComponent<NavAgent>();
        Block(w, "Glass", glm::vec3(5, 1, -5), glm::vec3(1), level).Object().SetLayer(9);
        Block(w, "Off", glm::vec3(0, 1, 9), glm::vec3(1), level).SetEnabled(false);
        SceneObject& hidden = w.CreateObject("Hidden", level);
        hidden.SetActive(false);
        Block(w, "Hidden block", glm::vec3(0, 1, -9), glm::vec3(1), &hidden);
    });
    // The mask has every bit but 9, which drops the glass. With all layers its 12 triangles join
    // the floor's 12.
    EXPECT_EQ(NavGeometry::FromObject(*level, ~Layers::Bit(9)).TriangleCount(), 12) << "floor only";
    EXPECT_EQ(NavGeometry::FromObject(*level, Layers::kAll).TriangleCount(), 24) << "and the glass";
    EXPECT_EQ(NavGeometry::FromWorld(t.GetWorld(), Layers::kAll).TriangleCount(), 24);
}

TEST_F(NavBake, CurvedShapesAreBakedAsObstacles) {
    SceneObject* level = nullptr;
    t.Build([&](World& w) {
        level = &Floor(w);
        // The centre is at floor height, so the upper half stands out as a dome reaching 2 from
        // the middle. The second probe at x = 4 is well clear of it.
        Place(w, "Rock", glm::vec3(0, 0, 0), level).AddComponent<SphereCollider>().radius = 2.0f;
    });
    ASSERT_TRUE(nav->BakeFrom(*level));
    EXPECT_FALSE(nav->SamplePosition(glm::vec3(0, 0, 0), 0.3f));
    EXPECT_TRUE(nav->SamplePosition(glm::vec3(4, 0, 0), 0.3f));
}

TEST_F(NavBake, MeshSurfacesAreWalkableWhenWoundUpward) {
    auto quad = std::make_shared<MeshCollider::Mesh>();
    quad->vertices = {{-8, 0, -8}, {-8, 0, 8}, {8, 0, 8}, {8, 0, -8}};
    // For the first triangle b - a is (0, 0, 16) and c - a is (16, 0, 16), so the cross product is
    // (0, 256, 0). With the order reversed it would point down.
    quad->indices = {0, 1, 2, 0, 2, 3};  // cross(b - a, c - a) points up
    SceneObject* level = nullptr;
    t.Build([&](World& w) {
        level = &w.CreateObject("Level");
        level->AddComponent<MeshCollider>().mesh = quad;
    });
    ASSERT_TRUE(nav->BakeFrom(*level));
    EXPECT_TRUE(nav->SamplePosition(glm::vec3(0, 0, 0), 0.3f));
}

TEST_F(NavBake, NothingWalkableLeavesNoMeshAndSaysWhy) {
    SceneObject* level = nullptr;
    t.Build([&](World& w) {
        level = &w.CreateObject("Level");
        // The top is 0.2 wide, so no point on it is more than 0.1 from a side edge. That is less
        // than the agent radius, and nothing walkable is left.
        Block(w, "Pillar", glm::vec3(0, 5, 0), glm::vec3(0.2f, 10, 0.2f), level);
    });
    EXPECT_FALSE(nav->BakeFrom(*level));
    EXPECT_FALSE(nav->HasMesh());
    EXPECT_EQ(t.Captured().Count("navigation mesh", spdlog::level::err), 1);
    // No colliders at all is a different failure from geometry that yields no mesh, and has its
    // own message.
    SceneObject& empty = t->CreateObject("Empty");
    EXPECT_FALSE(nav->BakeFrom(empty));
    EXPECT_TRUE(t.Captured().Contains("no level geometry"));
}

TEST_F(NavBake, ASurfaceBakesItsLevelBeforeTheLevelsAgentsEnable) {
    struct CheckOnEnable : Component {
        bool onMesh = false;
        // Notes the answer at the moment of enabling. Asking after Build would not show whether
        // the mesh was there in time.
        void OnEnable() override { onMesh = Object().GetComponent<NavAgent>()->IsOnNavMesh(); }
    };
    CheckOnEnable* check = nullptr;
    SceneObject* level = nullptr;
    // Built as one group, as a level template is: every OnCreate runs before any OnEnable.
    t.Build([&](World& w) {
        level = &Floor(w);
        SceneObject& npc = w.CreateObject("Npc", level);
        npc.transform.SetPosition(glm::vec3(5, 0, 5));
        npc.AddComponent<NavAgent>();
        check = &npc.AddComponent<CheckOnEnable>();
        // Added after the agent, so the order of adding cannot be why the mesh is ready first.
        level->AddComponent<NavMeshSurface>();
    });
    EXPECT_TRUE(nav->HasMesh());
    EXPECT_TRUE(check->onMesh);
    t->Destroy(level);
    // The destroyed level is given a frame to go before the mesh is checked.
    t.Step();
    EXPECT_FALSE(nav->HasMesh()) << "the mesh goes with its level";
}
