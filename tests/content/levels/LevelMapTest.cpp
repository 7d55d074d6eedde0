/*
 * Follows map text from parsing to a built, walkable level. LevelMap::Parse turns the text into
 * cells, placements and routes, or gives one message with file and line; LevelBuilder then creates
 * the level in a world and calls the LevelKit functions for what lives in it. The tests pass
 * functions that count or record, so no real characters are needed. The host's systems are added
 * before a build because physics and navigation are queried from the world afterwards.
 */
#include <gtest/gtest.h>

#include "app/Host.h"
#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelMap.h"
#include "content/levels/MapFiles.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshBaker.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/TestWorld.h"

using namespace content;

TEST(LevelMap, MalformedMapsNameTheFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"name X\nmap\n#P#\n", "m.map:3: the map grid has no 'end'"},
        {"name X\n", "m.map:1: no map grid"},
        {"cell two\nmap\nP\nend\n", "m.map:1: 'cell' needs a length in metres (0.1-50)"},
        {"name X\ncell nan\n", "m.map:2: 'cell' needs a length in metres (0.1-50)"},
        {"wall-height inf\n", "m.map:1: 'wall-height' needs a length in metres (0.1-50)"},
        {"cell -2\n", "m.map:1: 'cell' needs a length in metres (0.1-50)"},
        {"wall-height 0\n", "m.map:1: 'wall-height' needs a length in metres (0.1-50)"},
        {"wall-height nan\n", "m.map:1: 'wall-height' needs a length in metres (0.1-50)"},
        {"difficulty 9\nmap\nP\nend\n", "m.map:1: 'difficulty' needs a whole number from 1 to 5"},
        {"color red\n", "m.map:1: unknown setting 'color'"},
        {"map\n#P?#\nend\n", "m.map:2: unknown map glyph '?'"},
        {"legend k dragon\n", "m.map:1: unknown kind 'dragon'"},
        {"legend k soldier\n", "m.map:1: 'soldier' needs a route letter a-z: legend k soldier a"},
        {"\nmap\n#..#\nend\n", "m.map:3: the map needs exactly one player spawn, found 0"},
        {"map\nP1a\nend\n", "m.map:2: route 'a' has soldiers but fewer than two waypoints"},
        {"map\nP.H\nend\n", "m.map:2: hostages need a rescue goal 'G' to be led to"},
        {"rescue fly\n", "m.map:1: 'rescue' is walk or run"},
        {"light night\n", "m.map:1: 'light' is day or dusk"},
        {"legend K hostage 7\n",
         "m.map:1: a hostage's chain is one letter a-z: legend K hostage a"},
        {"legend k crate a\n", "m.map:1: 'crate' takes no route"},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(LevelMap::Parse(text, "m.map", error)) << text;
        EXPECT_EQ(error, expected);
    }
}

TEST(LevelMap, AGridBeyondTheLargestMapSizeIsRefusedAtTheFirstLineTooMany) {
    // P and 256 dots make 257 columns, one over the limit.
    const std::string wide = "map\nP" + std::string(256, '.') + "\nend\n";
    std::string tall = "map\nP\n";
    for (int row = 1; row < 300; ++row) tall += ".\n";
    tall += "end\n";
    // Exactly 256 by 256. The rows after the first hold a single dot, so short rows have to be
    // accepted without narrowing the map.
    const std::string largest = "map\nP" + std::string(255, '.') + "\n" + [] {
        std::string rows;
        for (int row = 1; row < 256; ++row) rows += ".\n";
        return rows;
    }() + "end\n";
    std::string error;
    EXPECT_FALSE(LevelMap::Parse(wide, "m.map", error));
    EXPECT_EQ(error, "m.map:2: the map grid is larger than 256 x 256 cells");
    EXPECT_FALSE(LevelMap::Parse(tall, "m.map", error));
    EXPECT_EQ(error, "m.map:258: the map grid is larger than 256 x 256 cells");
    auto map = LevelMap::Parse(largest, "m.map", error);
    ASSERT_TRUE(map) << error;
    EXPECT_EQ(map->Columns(), 256);
    EXPECT_EQ(map->Rows(), 256);
}

TEST(LevelMap, CellsMapToTheWorldWithNorthUpAndTheirOwnLegend) {
    std::string error;
    auto map = LevelMap::Parse("cell 2\nlegend k crate\nmap\nP...\n...k\nend\n", "t.map", error);
    ASSERT_TRUE(map) << error;
    EXPECT_EQ(map->Columns(), 4);
    EXPECT_EQ(map->Rows(), 2);
    // The grid is centred on the origin: 4 cells of 2 m span x from -4 to 4, so column 0 is
    // centred at -3; 2 rows span z from -2 to 2, so row 0 is centred at 1. Row numbers grow as z
    // falls.
    EXPECT_EQ(map->CellCentre(0, 0), glm::vec3(-3, 0, 1));  // top left is north-west
    EXPECT_EQ(map->CellCentre(3, 1), glm::vec3(3, 0, -1));
    ASSERT_EQ(map->PlacementsOf(MapKind::Crate).size(), 1u);
    EXPECT_EQ(map->PlacementsOf(MapKind::Crate)[0].position, glm::vec3(3, 0, -1));
}

TEST(LevelMap, RouteIsALoopAroundItsWaypoints) {
    std::string error;
    // The waypoints are the corners of a square, at columns 1 and 3 of rows 0 and 2. Taken in
    // reading order, the second and third would be joined by a diagonal, so the route has to be
    // ordered around the square.
    auto map = LevelMap::Parse("map\nPa.a.\n.....\n.a.a1\nend\n", "r.map", error);
    ASSERT_TRUE(map) << error;
    auto route = map->Route('a');
    ASSERT_EQ(route.size(), 4u);
    // Consecutive points are neighbours on the square, never across its diagonal.
    for (std::size_t i = 0; i < route.size(); ++i) {
        // The modulo pairs the last point with the first, so the closing leg is checked too.
        glm::vec3 d = route[(i + 1) % route.size()] - route[i];
        EXPECT_TRUE(d.x == 0.0f || d.z == 0.0f) << i;
    }
}

TEST(LevelBuilder, BuildsMergedWallsMarkersAndCallsTheKit) {
    testing_support::TestWorld t;
    app::Host::AddSystems(t.GetWorld(), {});
    std::string error;
    auto map = MapFiles::Load("range.map", error);
    ASSERT_TRUE(map) << error;
    int soldiers = 0, guards = 0, pickups = 0, hostages = 0, goals = 0;
    std::vector<glm::vec3> route;
    LevelKit kit;
    kit.soldier = [&](engine::World&, engine::SceneObject&, const SoldierSpawn& s) {
        (s.guard ? guards : soldiers)++;
        if (!s.guard) route = s.waypoints;
    };
    kit.pickup = [&](engine::World&, engine::SceneObject&, const MapPlacement&) { ++pickups; };
    kit.hostage = [&](engine::World&, engine::SceneObject&, const HostageSpawn&) { ++hostages; };
    // A goal function may return null: the hostage is still expected to be built.
    kit.rescueGoal = [&](engine::World&, engine::SceneObject&, const MapPlacement&) {
        ++goals;
        return nullptr;
    };
    t.Build([&](engine::World& w) { LevelBuilder::Build(w, nullptr, *map, kit); });
    t.Step();

    EXPECT_EQ(soldiers, 1);
    EXPECT_EQ(guards, 1);
    EXPECT_EQ(route.size(), 2u);
    EXPECT_EQ(pickups, 3);
    EXPECT_EQ(hostages, 1);
    EXPECT_EQ(goals, 1);
    for (const char* tag :
         {"PlayerSpawner", "RocketSpawner", "25mmSpawner", "RadarSpawner", "TruckSpawner"})
        EXPECT_EQ(t->FindAllWithTag(tag).size(), 1u) << tag;
    // The outer ring of 14 x 10 cells is 4 boxes, not 42.
    EXPECT_LT(t->FindObjectsOfType<engine::BoxCollider>().size(), 30u);

    // The walls stop a ray across the yard; the player spawn stands on the floor.
    auto* physics = t->System<engine::PhysicsWorld>();
    glm::vec3 spawn = t->FindWithTag("PlayerSpawner")->transform.Position();
    auto down = physics->Raycast(spawn + glm::vec3(0, 1, 0), {0, -1, 0});
    ASSERT_TRUE(down);
    EXPECT_NEAR(down->point.y, 0.0f, 1e-3f);
    auto west = physics->Raycast(spawn + glm::vec3(0, 1, 0), {-1, 0, 0});
    ASSERT_TRUE(west);
    EXPECT_LT(west->distance, 2.0f);

    // Its navigation mesh leads round the inner block from the player to the guard.
    auto* nav = t->System<engine::NavWorld>();
    ASSERT_TRUE(nav->HasMesh());
    auto path = nav->FindPath(spawn, map->PlacementsOf(MapKind::Guard)[0].position);
    EXPECT_GE(path.size(), 2u);
}

TEST(LevelBuilder, HostagesGoToTheNearestGoalAndAChainFollowsReadingOrder) {
    testing_support::TestWorld t;
    app::Host::AddSystems(t.GetWorld(), {});
    std::string error;
    auto map = LevelMap::Parse(
        "rescue walk\nlegend K hostage a\nmap\nG...K...H\n.P.......\nK.......G\nend\n", "h.map",
        error);
    ASSERT_TRUE(map) << error;
    std::vector<HostageSpawn> spawns;
    std::vector<engine::SceneObject*> goals;
    LevelKit kit;
    // Goals have to be built before hostages: each spawn is copied as it arrives, and the goal
    // pointer in that copy is compared with these objects later.
    kit.rescueGoal = [&](engine::World& w, engine::SceneObject& level, const MapPlacement& p) {
        goals.push_back(&w.CreateObject("Goal", &level));
        goals.back()->transform.SetPosition(p.position);
        return goals.back();
    };
    kit.hostage = [&](engine::World&, engine::SceneObject&, const HostageSpawn& s) {
        spawns.push_back(s);
    };
    t.Build([&](engine::World& w) { LevelBuilder::Build(w, nullptr, *map, kit); });
    ASSERT_EQ(goals.size(), 2u);
    ASSERT_EQ(spawns.size(), 3u);
    struct Expected {
        int column, row;
        char chain;
        int index;
        std::size_t goal;
    };
    // Goals are numbered in reading order: 0 at column 0, row 0 and 1 at column 8, row 2. The
    // hostage at column 4, row 0 is 4 cells from goal 0 and about 4.5 from goal 1, so it gets goal
    // 0. The H hostage has no chain, shown as 0, and does not use up an index of chain a.
    const Expected expected[] = {{4, 0, 'a', 0, 0}, {8, 0, 0, 0, 1}, {0, 2, 'a', 1, 0}};
    for (std::size_t i = 0; i < spawns.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(spawns[i].column, expected[i].column);
        EXPECT_EQ(spawns[i].row, expected[i].row);
        EXPECT_EQ(spawns[i].chain, expected[i].chain);
        EXPECT_EQ(spawns[i].chainIndex, expected[i].index);
        EXPECT_EQ(spawns[i].goal, goals[expected[i].goal]);
        EXPECT_FALSE(spawns[i].run);
    }
}

TEST(MissionMaps, EveryMapBuildsAndEverythingInItCanBeWalkedTo) {
    for (const MapFiles::File& file : MapFiles::All()) {
        SCOPED_TRACE(file.name);
        std::string error;
        auto map = LevelMap::Parse(file.text, file.name, error);
        ASSERT_TRUE(map) << error;
        testing_support::TestWorld t;
        app::Host::AddSystems(t.GetWorld(), {});
        // With an empty kit the builder must cope with unset functions; what is tested is the
        // level's own surfaces and navigation mesh.
        t.Build([&](engine::World& w) { LevelBuilder::Build(w, nullptr, *map, {}); });
        // Every surface drawn has a made texture: no untextured or missing material.
        for (const engine::MeshRenderer* r : t->FindObjectsOfType<engine::MeshRenderer>()) {
            ASSERT_TRUE(r->GetMaterial()) << r->Object().Name();
            EXPECT_TRUE(r->GetMaterial()->Surface()) << r->Object().Name();
            EXPECT_NE(r->GetMaterial()->GetMapping(), engine::Material::Mapping::Mesh)
                << r->Object().Name();
        }
        auto* nav = t->System<engine::NavWorld>();
        ASSERT_TRUE(nav->HasMesh());
        // What the bake makes passes the check a cached mesh must pass.
        std::string why;
        // Bakes again from the built world, with the layers and settings the navigation itself
        // uses, so that the check judges the mesh by the values it was made with.
        const std::vector<unsigned char> tile = engine::NavMeshBaker::Bake(
            engine::NavGeometry::FromWorld(t.GetWorld(), nav->settings.layers), nav->settings, why);
        EXPECT_TRUE(engine::NavMeshData::Check(tile, nav->settings, why)) << why;
        // Index 0 is certain to exist, because parsing refuses a map without exactly one player
        // spawn.
        const glm::vec3 start = map->PlacementsOf(MapKind::Player)[0].position;
        for (const MapPlacement& p : map->Placements()) {
            // Crates and cover are the only kinds excused from being reachable; a newly added kind
            // is held to it unless it is listed here.
            if (p.kind == MapKind::Crate || p.kind == MapKind::Cover) continue;
            auto path = nav->FindPath(start, p.position);
            ASSERT_FALSE(path.empty())
                << "cell (" << p.column << ", " << p.row << ") is off the mesh";
            // A path that is not empty may still stop short of its target, so its last point is
            // compared with the placement, on x and z only; height is ignored.
            EXPECT_LT(
                glm::length(glm::vec2(path.back().x - p.position.x, path.back().z - p.position.z)),
                1.0f)
                << "cell (" << p.column << ", " << p.row << ") cannot be reached";
        }
    }
}
