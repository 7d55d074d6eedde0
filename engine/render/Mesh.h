#pragma once
// Mesh: triangles in model space: positions, normals, texture coordinates and the share of
// ambient light each vertex gets (baked occlusion; 1 where nothing was baked), indexed.
// Front faces wind clockwise seen from outside (cross(b - a, c - a) points outward, the
// left-handed convention of the engine's axes). Meshes are immutable once shared; the
// renderer uploads each one the first time it draws it. The built-in shapes are made
// once per process and shared, sized like unit primitives:
//   Box       1 x 1 x 1, centred          Sphere    diameter 1, centred
//   Capsule   height 2, radius 0.5, along Y   Cylinder  height 2, diameter 1, along Y
//   Plane     10 x 10 in XZ, facing +Y
// Quad (1 x 1 in XY, facing -Z) suits sprites and decals.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    float ambient = 1.0f;  // 1 open to the sky, toward 0 in a closed corner
};

class Mesh;
using MeshPtr = std::shared_ptr<const Mesh>;

class Mesh {
public:
    Mesh() = default;
    Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);

    const std::string& Name() const { return name_; }
    const std::vector<MeshVertex>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    std::size_t TriangleCount() const { return indices_.size() / 3; }
    glm::vec3 BoundsMin() const { return boundsMin_; }
    glm::vec3 BoundsMax() const { return boundsMax_; }

    static MeshPtr Box();
    static MeshPtr Sphere();
    static MeshPtr Capsule();
    static MeshPtr Cylinder();
    static MeshPtr Plane();
    static MeshPtr Quad();

    // Builders for other sizes and tessellations.
    static Mesh MakeBox(glm::vec3 size);
    static Mesh MakeSphere(float radius, int slices, int stacks);
    // Total height includes both caps.
    static Mesh MakeCapsule(float radius, float height, int slices, int capStacks);
    static Mesh MakeCylinder(float radius, float height, int slices);
    static Mesh MakePlane(glm::vec2 size, int divisions);

private:
    std::string name_;
    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    glm::vec3 boundsMin_{0.0f}, boundsMax_{0.0f};
};

}  // namespace engine
