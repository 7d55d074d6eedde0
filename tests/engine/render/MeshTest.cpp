#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <map>
#include <utility>

using namespace engine;

// Every built-in shape has its documented size, indices in range, unit normals that point
// away from its centre, and front faces wound clockwise seen from outside (the face
// normal cross(b - a, c - a) agrees with the vertex normals): a wrong winding makes the
// renderer cull the outside and show the inside.
TEST(Mesh, BuiltInShapesHaveTheirSizeAndFaceOutward) {
    struct Case {
        MeshPtr mesh;
        glm::vec3 min, max;
        bool closed;
    };
    const Case cases[] = {
        {Mesh::Box(), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {Mesh::Sphere(), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {Mesh::Capsule(), {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
        {Mesh::Cylinder(), {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
        {Mesh::Plane(), {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}, false},
        {Mesh::Quad(), {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        const Mesh& mesh = *c.mesh;
        SCOPED_TRACE(mesh.Name());
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(mesh.BoundsMin()[axis], c.min[axis], 1e-3f);
            EXPECT_NEAR(mesh.BoundsMax()[axis], c.max[axis], 1e-3f);
        }
        ASSERT_GT(mesh.TriangleCount(), 0u);
        ASSERT_EQ(mesh.Indices().size() % 3, 0u);
        const auto& v = mesh.Vertices();
        for (std::uint32_t index : mesh.Indices()) ASSERT_LT(index, v.size());
        int inward = 0, unitless = 0, outsideUv = 0;
        for (const MeshVertex& vertex : v) {
            if (std::abs(glm::length(vertex.normal) - 1.0f) > 1e-4f) ++unitless;
            if (c.closed && glm::dot(vertex.normal, vertex.position) < -1e-5f) ++inward;
            if (vertex.uv.x < 0 || vertex.uv.x > 1 || vertex.uv.y < 0 || vertex.uv.y > 1)
                ++outsideUv;
        }
        EXPECT_EQ(unitless, 0);
        EXPECT_EQ(inward, 0);
        EXPECT_EQ(outsideUv, 0);
        int wrongWinding = 0;
        for (std::size_t i = 0; i < mesh.Indices().size(); i += 3) {
            const MeshVertex& a = v[mesh.Indices()[i]];
            const MeshVertex& b = v[mesh.Indices()[i + 1]];
            const MeshVertex& d = v[mesh.Indices()[i + 2]];
            const glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
            if (glm::dot(face, a.normal + b.normal + d.normal) <= 0.0f) ++wrongWinding;
        }
        EXPECT_EQ(wrongWinding, 0);
    }
}

// Closed shapes have no holes: every edge is shared by exactly two triangles once
// vertices at the same place (seams, creases) count as one.
TEST(Mesh, ClosedShapesAreWatertight) {
    for (const MeshPtr& mesh : {Mesh::Box(), Mesh::Sphere(), Mesh::Capsule(), Mesh::Cylinder()}) {
        SCOPED_TRACE(mesh->Name());
        auto key = [&](std::uint32_t i) {
            const glm::vec3 p = mesh->Vertices()[i].position * 1000.0f;
            return std::array<long, 3>{std::lround(p.x), std::lround(p.y), std::lround(p.z)};
        };
        std::map<std::pair<std::array<long, 3>, std::array<long, 3>>, int> edges;
        const auto& idx = mesh->Indices();
        for (std::size_t t = 0; t < idx.size(); t += 3) {
            for (int e = 0; e < 3; ++e) {
                auto a = key(idx[t + e]), b = key(idx[t + (e + 1) % 3]);
                if (b < a) std::swap(a, b);
                ++edges[{a, b}];
            }
        }
        int open = 0;
        for (const auto& [edge, count] : edges) {
            if (count != 2) ++open;
        }
        EXPECT_EQ(open, 0);
    }
}

#ifndef NDEBUG
TEST(MeshDeathTest, IndicesPastTheVerticesOrOutOfTrianglesStopADebugRun) {
    const std::vector<MeshVertex> three(3);
    EXPECT_DEATH(Mesh("m", three, {0, 1, 5}),
                 "assertion failed: .*mesh 'm': index 5 is past its 3 vertices");
    EXPECT_DEATH(Mesh("m", three, {0, 1, 2, 0}),
                 "assertion failed: .*mesh 'm': 4 indices are not whole triangles");
}
#endif
