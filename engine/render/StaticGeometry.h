#pragma once
// StaticGeometry: level boxes that never move, drawn as a few merged meshes with the share of
// ambient light that reaches each vertex baked in (ambient occlusion). A level builder adds
// its axis-aligned boxes with their materials (which map in world space, so merging changes
// nothing of how they look) and, as occluders only, boxes that are drawn some other way. Build
// cuts each face into a grid about two metres apart (closer near the bottom of upright faces,
// where occlusion changes fastest; a face nothing shades stays one quad), drops the parts
// buried in other boxes, casts a few short rays from each vertex against the boxes, and
// merges what shares a material into one mesh per patch of ground, each on a static renderer
// under the given object. Runs once, when the level is built; nothing is kept.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/Material.h"

namespace engine {

class SceneObject;
class World;

class StaticGeometry {
public:
    // Rays reach this far, metres: occlusion is a few metres' worth of neighbours.
    static constexpr float kReach = 2.0f;
    // Merged meshes cover patches this many metres across the ground (the renderer's culling
    // clusters).
    static constexpr float kPatch = 32.0f;

    struct Built {
        int meshes = 0, vertices = 0, triangles = 0;
    };

    void AddBox(glm::vec3 centre, glm::vec3 size, MaterialPtr material);
    // Shades its neighbours; is not drawn here.
    void AddOccluder(glm::vec3 centre, glm::vec3 size);

    // The share of ambient light that reaches a point on a surface facing `normal`: 1 in the
    // open, about a third where a wall meets the ground, less in a corner.
    float AmbientAt(glm::vec3 point, glm::vec3 normal) const;

    Built Build(World& world, SceneObject& parent) const;

private:
    struct Box {
        glm::vec3 min, max;
        MaterialPtr material;  // empty: occluder only
    };
    struct Face;

    // Boxes near a point, through a grid over the ground (built on first use).
    void Index() const;
    void Near(glm::vec3 min, glm::vec3 max, std::vector<int>& out) const;
    bool Buried(glm::vec3 point) const;

    std::vector<Box> boxes_;
    mutable bool indexed_ = false;
    mutable glm::vec3 gridMin_{0.0f};
    mutable int gridColumns_ = 0, gridRows_ = 0;
    mutable std::vector<std::vector<int>> grid_;
    mutable std::vector<int> stamp_;
    mutable int stampNow_ = 0;
};

}  // namespace engine
