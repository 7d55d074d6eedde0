#pragma once
// NavGeometry: the triangles a navigation mesh is baked from, gathered from the static
// level geometry in a scene: enabled solid colliders on active objects, in no rigid body,
// not character controllers, on the settings' layers, and not on (or under) an object
// with a NavAgent (an NPC's own colliders are not level). World space, metres.
#include <cstdint>
#include <vector>

#include "engine/nav/NavBuildSettings.h"

namespace engine {

class Collider;
class SceneObject;
class World;

class NavGeometry {
public:
    // The triangles of one collider. A solid part is a closed convex volume, baked as
    // filled (nothing walks inside a box); other parts are surfaces.
    struct Part {
        int firstTriangle = 0;
        int triangleCount = 0;
        bool solid = true;
    };

    std::vector<float> vertices;  // x, y, z for each vertex
    std::vector<int> triangles;   // three vertex indices each
    std::vector<Part> parts;

    // The level geometry under `root` (root included), or in the whole world.
    static NavGeometry FromObject(const SceneObject& root, LayerMask layers);
    static NavGeometry FromWorld(const World& world, LayerMask layers);
    static bool IsLevelGeometry(const Collider& collider, LayerMask layers);

    void Add(const Collider& collider);
    bool Empty() const { return triangles.empty(); }
    int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
    // The cache key: the geometry and every setting that shapes the mesh.
    std::uint64_t Key(const NavBuildSettings& settings) const;
};

}  // namespace engine
