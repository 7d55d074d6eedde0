/*
 * Collects the triangles of level colliders into flat arrays and hashes them into a cache key.
 * FromObject and FromWorld walk a subtree or the whole world, pass each collider through
 * IsLevelGeometry and hand the accepted ones to Add. Add appends to three arrays that must stay in
 * step, since a part refers to its triangles by position. Key reads those arrays once they are
 * filled.
 */
#include "engine/nav/NavGeometry.h"

#include <cstring>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {
// Bump when the bake or the file format changes, so old caches are not read.
constexpr std::uint32_t kBakeVersion = 1;

struct Fnv1a {
    std::uint64_t h = 14695981039346656037ull;
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    }
    template <class T>
    void Value(const T& v) {
        // Hashes the raw bytes, so T must have no padding: padding bytes are unspecified and could
        // change the key between runs.
        Bytes(&v, sizeof v);
    }
};
}  // namespace

bool NavGeometry::IsLevelGeometry(const Collider& c, LayerMask layers) {
    if (c.IsDestroying() || !c.IsEnabled() || !c.Object().ActiveInHierarchy()) return false;
    if (!c.IsStaticGeometry()) return false;
    if ((Layers::Bit(c.Object().Layer()) & layers) == 0) return false;
    return c.Object().GetComponentInParent<NavAgent>() == nullptr;
}

void NavGeometry::Add(const Collider& collider) {
    std::vector<glm::vec3> v;
    std::vector<int> t;
    collider.AppendTriangles(v, t);
    // Taken before the append, because the collider's indices count from zero. With 8 vertices
    // stored, its index 2 becomes 10.
    const int base = static_cast<int>(vertices.size() / 3);
    parts.push_back({TriangleCount(), static_cast<int>(t.size() / 3), collider.IsConvex()});
    for (glm::vec3 p : v) {
        vertices.push_back(p.x);
        vertices.push_back(p.y);
        vertices.push_back(p.z);
    }
    for (int i : t) triangles.push_back(base + i);
}

NavGeometry NavGeometry::FromObject(const SceneObject& root, LayerMask layers) {
    NavGeometry g;
    for (const Collider* c : root.GetComponentsInChildren<Collider>()) {
        if (IsLevelGeometry(*c, layers)) g.Add(*c);
    }
    return g;
}

NavGeometry NavGeometry::FromWorld(const World& world, LayerMask layers) {
    NavGeometry g;
    world.ForEachObject([&](const SceneObject& o) {
        for (const Collider* c : o.GetComponents<Collider>()) {
            if (IsLevelGeometry(*c, layers)) g.Add(*c);
        }
    });
    return g;
}

std::uint64_t NavGeometry::Key(const NavBuildSettings& s) const {
    Fnv1a f;
    f.Value(kBakeVersion);
    for (float v :
         {s.agentRadius, s.agentHeight, s.agentClimb, s.agentMaxSlope, s.cellSize, s.cellHeight})
        f.Value(v);
    f.Value(vertices.size());
    f.Value(triangles.size());
    f.Bytes(vertices.data(), vertices.size() * sizeof(float));
    f.Bytes(triangles.data(), triangles.size() * sizeof(int));
    // Hashed field by field because Part has padding after its bool.
    for (const Part& p : parts) {
        f.Value(p.firstTriangle);
        f.Value(p.triangleCount);
        f.Value(p.solid);
    }
    return f.h;
}

}  // namespace engine
