#include "engine/render/StaticGeometry.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <set>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

MaterialPtr WorldMapped(const std::string& name) {
    auto m = std::make_shared<Material>(name, glm::vec4(1.0f));
    m->SetMapping(Material::Mapping::World);
    return m;
}

// A 20 x 20 m floor (top at 0) with a wall 8 m long, 2 m thick and 3 m high standing on it
// along X from z 0 to 2, and a second wall against its south face to make an inside corner at
// the origin; all on the 2 m grid of a map.
struct Yard {
    MaterialPtr floor = WorldMapped("floor"), wall = WorldMapped("wall");
    StaticGeometry geometry;
    Yard() {
        geometry.AddBox({0, -0.1f, 0}, {20, 0.2f, 20}, floor);
        geometry.AddBox({-2, 1.5f, 1}, {8, 3, 2}, wall);
        geometry.AddBox({1, 1.5f, -2}, {2, 3, 4}, wall);
    }
};

}  // namespace

// The occlusion a vertex gets reads like the place: open ground and wall tops are lit in
// full, the foot of a wall about a third, an inside corner less, and the shade fades with
// distance from the wall.
TEST(StaticGeometry, AmbientFollowsHowMuchOfTheSkyTheNeighboursHide) {
    Yard yard;
    const StaticGeometry& g = yard.geometry;
    const glm::vec3 up(0, 1, 0), south(0, 0, -1);
    EXPECT_FLOAT_EQ(g.AmbientAt({-8, 0, 8}, up), 1.0f) << "open ground";
    EXPECT_FLOAT_EQ(g.AmbientAt({-2, 3, 1}, up), 1.0f) << "the wall's top";
    const float foot = g.AmbientAt({-4, 0, 0}, up);
    EXPECT_GT(foot, 0.2f);
    EXPECT_LT(foot, 0.5f);
    EXPECT_NEAR(g.AmbientAt({-4, 0, 0}, south), foot, 0.15f) << "the wall's own foot";
    const float corner = g.AmbientAt({0.0f, 0, 0}, up);
    EXPECT_LT(corner, foot - 0.1f) << "two walls hide more than one";
    float previous = foot;
    for (float away : {0.5f, 1.0f, 1.5f, 2.5f}) {
        const float a = g.AmbientAt({-4, 0, -away}, up);
        EXPECT_GT(a, previous) << away << " m from the wall";
        previous = a;
    }
    EXPECT_FLOAT_EQ(previous, 1.0f) << "beyond the rays' reach";
}

// Build merges by material and patch of ground, drops what is buried (the floor under the
// walls, the walls' feet), winds every triangle outward, and
// keeps the occlusion in the vertices; occluders shade without being drawn.
TEST(StaticGeometry, BuildMergesByMaterialAndDropsBuriedFaces) {
    TestWorld t;
    Yard yard;
    yard.geometry.AddOccluder({-6, 0.5f, 6}, {1, 1, 1});             // a crate drawn elsewhere
    yard.geometry.AddBox({40, -0.1f, 0}, {4, 0.2f, 4}, yard.floor);  // a patch of its own
    SceneObject* parent = nullptr;
    StaticGeometry::Built built;
    t.Build([&](World& w) {
        parent = &w.CreateObject("Geometry");
        built = yard.geometry.Build(w, *parent);
    });
    ASSERT_EQ(built.meshes, 3) << "floor and wall here, floor in the far patch";
    std::set<std::string> names;
    int triangles = 0;
    float nearCrate = 1.0f;
    for (const MeshRenderer* r : parent->GetComponentsInChildren<MeshRenderer>()) {
        names.insert(r->GetMaterial()->Name());
        EXPECT_TRUE(r->IsStatic());
        const Mesh& mesh = *r->GetMesh();
        const glm::vec3 base = r->GetTransform().Position();
        triangles += static_cast<int>(mesh.TriangleCount());
        const auto& v = mesh.Vertices();
        for (std::size_t i = 0; i < mesh.Indices().size(); i += 3) {
            const MeshVertex& a = v[mesh.Indices()[i]];
            const MeshVertex& b = v[mesh.Indices()[i + 1]];
            const MeshVertex& c = v[mesh.Indices()[i + 2]];
            const glm::vec3 centre = (a.position + b.position + c.position) / 3.0f + base;
            ASSERT_GT(
                glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.normal),
                0.0f)
                << r->Object().Name() << ": a triangle faces inward";
            const bool underWall = centre.x > -5.99f && centre.x < 1.99f && centre.z > 0.01f &&
                                   centre.z < 1.99f && centre.y < 0.01f;
            EXPECT_FALSE(underWall) << "buried at " << centre.x << ", " << centre.z;
        }
        for (const MeshVertex& vertex : v) {
            const glm::vec3 p = vertex.position + base;
            if (glm::distance(p, glm::vec3(-6, 0, 6)) < 0.8f && vertex.normal.y > 0.5f &&
                p.y < 0.01f)
                nearCrate = std::min(nearCrate, vertex.ambient);
        }
    }
    EXPECT_EQ(names, (std::set<std::string>{"floor", "wall"}));
    EXPECT_EQ(triangles, built.triangles);
    EXPECT_LT(nearCrate, 0.8f) << "the crate shades the ground around it";
}
