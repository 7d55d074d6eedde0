/*
 * Puts a shared triangle mesh into physics and answers nearest-point and triangle requests from
 * the same arrays. Bullet's tree is built over the unscaled mesh and kept, and a thin scaled shape
 * is wrapped around it, so a change of scale does not rebuild the tree.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ShapeMath.h"

namespace engine {

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

glm::vec3 MeshCollider::WorldScale() const {
    return GetTransform().LossyScale();
}

// Checks what the loops and Bullet rely on: whole triangles, indices inside the vertex array and a
// vertex count that fits an int.
bool MeshCollider::Valid(const Mesh& m) const {
    if (m.indices.empty() || m.indices.size() % 3 != 0) return false;
    for (std::uint32_t i : m.indices) {
        if (i >= m.vertices.size()) return false;
    }
    return m.vertices.size() < static_cast<std::size_t>(std::numeric_limits<int>::max());
}

glm::vec3 MeshCollider::ClosestPoint(glm::vec3 worldPoint) const {
    if (!mesh || !Valid(*mesh)) return WorldCenter();
    glm::vec3 p = ToLocal(worldPoint);
    glm::vec3 s = WorldScale();
    // A starting answer in case no distance compares as smaller.
    glm::vec3 best = s * mesh->vertices[mesh->indices[0]];
    float bestDistance = std::numeric_limits<float>::max();
    // Tests the triangles one by one in scaled local space, so the cost grows with the mesh.
    for (std::size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
        glm::vec3 q = shape_math::ClosestOnTriangle(p, s * mesh->vertices[mesh->indices[t]],
                                                    s * mesh->vertices[mesh->indices[t + 1]],
                                                    s * mesh->vertices[mesh->indices[t + 2]]);
        float d = glm::dot(q - p, q - p);
        if (d < bestDistance) {
            bestDistance = d;
            best = q;
        }
    }
    return ToWorld(best);
}

void MeshCollider::AppendTriangles(std::vector<glm::vec3>& vertices,
                                   std::vector<int>& indices) const {
    if (!mesh || !Valid(*mesh)) return;
    // Indices are shifted past what the caller already gathered: with 8 vertices present, mesh
    // index 2 becomes 10.
    int base = static_cast<int>(vertices.size());
    glm::vec3 s = WorldScale();
    for (glm::vec3 v : mesh->vertices) vertices.push_back(ToWorld(s * v));
    for (std::uint32_t i : mesh->indices) indices.push_back(base + static_cast<int>(i));
}

Collider::ShapeKey MeshCollider::CurrentShapeKey() const {
    // The mesh counts by its address, so editing its arrays in place does not change the key.
    return {4, WorldScale(), glm::vec3(0.0f), mesh.get()};
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape() {
    if (!mesh || !Valid(*mesh)) {
        Log::Warn(
            "MeshCollider on {}: the mesh is missing, empty or has bad indices; "
            "left out of physics",
            Object().Path());
        return nullptr;
    }
    // Reached again for a new scale with the same mesh, in which case the tree is reused.
    if (mesh != builtMesh_ || !bvh_) {
        builtMesh_ = mesh;
        // Bullet reads the shared arrays in place; it never writes them.
        auto* indexData = reinterpret_cast<int*>(const_cast<std::uint32_t*>(mesh->indices.data()));
        auto* vertexData = const_cast<btScalar*>(&mesh->vertices[0].x);
        meshInterface_ = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(mesh->indices.size() / 3), indexData,
            3 * static_cast<int>(sizeof(int)), static_cast<int>(mesh->vertices.size()), vertexData,
            static_cast<int>(sizeof(glm::vec3)));
        bvh_ = std::make_unique<btBvhTriangleMeshShape>(meshInterface_.get(), true);
    }
    return std::make_unique<btScaledBvhTriangleMeshShape>(bvh_.get(), bullet::ToBt(WorldScale()));
}

}  // namespace engine
