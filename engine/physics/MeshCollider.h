#pragma once
// MeshCollider: static level geometry given as a triangle mesh, in the object's local
// space relative to `center`. Meshes are static only: under a RigidBody one is warned
// about and kept static. Triangles should be wound so that cross(b - a, c - a) points
// out of the surface (navigation baking relies on it; collision does not). The mesh is
// shared, never copied: many colliders may use one Mesh. An empty or malformed mesh is
// warned about and leaves the collider out of the world.
#include <cstdint>
#include <memory>

#include "engine/physics/Collider.h"

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace engine {

class MeshCollider : public Collider {
public:
    struct Mesh {
        std::vector<glm::vec3> vertices;
        std::vector<std::uint32_t> indices;  // three per triangle
    };

    MeshCollider();  // out of line: the Bullet members are incomplete here
    ~MeshCollider() override;

    std::shared_ptr<const Mesh> mesh;

    bool IsConvex() const override { return false; }
    glm::vec3 ClosestPoint(glm::vec3 worldPoint) const override;
    void AppendTriangles(std::vector<glm::vec3>& vertices,
                         std::vector<int>& indices) const override;

protected:
    ShapeKey CurrentShapeKey() const override;
    std::unique_ptr<btCollisionShape> BuildShape() override;

private:
    glm::vec3 WorldScale() const;
    bool Valid(const Mesh& m) const;

    // What the current Bullet shape was built over; kept alive for Bullet.
    std::shared_ptr<const Mesh> builtMesh_;
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface_;
    std::unique_ptr<btBvhTriangleMeshShape> bvh_;
};

}  // namespace engine
