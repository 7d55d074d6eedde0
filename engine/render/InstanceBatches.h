#pragma once
// InstanceBatches: surfaces that share a mesh (and, for colour, a material) drawn together
// in one instanced draw: the walls of a level, its crates, the same part of every soldier.
// Each frame the renderer adds the surfaces it wants batched; Draw groups them, uploads
// every model matrix into one buffer (vertex attributes 3-6, one matrix per instance) and
// draws each group, calling back first so the caller sets the group's material. The
// attributes are switched off again after each group, so the same meshes still draw one
// at a time. Belongs to the Renderer (and the ShadowPass) and their context.
#include <functional>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/GlApi.h"
#include "engine/render/Mesh.h"

namespace engine {

class GlResources;
class Material;

class InstanceBatches {
public:
    // The attribute locations of the model matrix's four columns.
    static constexpr GLuint kModelAttribute = 3;

    InstanceBatches(const GlApi& gl, GlResources& resources);
    ~InstanceBatches();
    InstanceBatches(const InstanceBatches&) = delete;
    InstanceBatches& operator=(const InstanceBatches&) = delete;

    void Clear() { entries_.clear(); }
    // `material` may be null when only the shape matters (depth).
    void Add(const MeshPtr& mesh, const Material* material, const glm::mat4& model);
    bool Empty() const { return entries_.empty(); }

    struct Drawn {
        int draws = 0;
        int triangles = 0;
    };
    // Groups by mesh and material (by mesh alone when `byMaterial` is off) and draws each
    // group after `apply` set its material. Leaves the list as it was.
    Drawn Draw(bool byMaterial, const std::function<void(const Material*)>& apply);

private:
    struct Entry {
        const MeshPtr* mesh;
        const Material* material;
        glm::mat4 model;
    };

    const GlApi& gl_;
    GlResources& resources_;
    GLuint buffer_ = 0;
    std::vector<Entry> entries_;
    std::vector<glm::mat4> matrices_;  // kept to spare an allocation a frame
};

}  // namespace engine
