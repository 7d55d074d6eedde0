#pragma once
// ShadowPass: the sun's shadow map. Each frame it is drawn, it fits a square region of the
// ground around where the camera looks (snapped to whole texels, so shadows do not crawl as
// the camera moves), draws the depth of every caster in it as the sun sees it, and leaves
// the matrix that takes a world position into the map for the surface shader. Casters are
// the opaque, lit renderers; the pass leaves the framebuffer and viewport as it found them.
// Casters that share a mesh go in one instanced draw. Belongs to the Renderer and its context.
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/GlApi.h"
#include "engine/render/GlProgram.h"
#include "engine/render/Mesh.h"

namespace engine {

class GlResources;
class InstanceBatches;

class ShadowPass {
public:
    struct Caster {
        const MeshPtr* mesh;
        glm::mat4 model;
        glm::vec3 centre;
        float radius;
    };

    ShadowPass(const GlApi& gl, GlResources& resources);
    ~ShadowPass();
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;

    bool Ready() const { return ready_; }
    // Metres from the middle of the region to its edge.
    static constexpr float kReach = 30.0f;

    // Draws the map at `size` texels a side for a sun travelling along `sunDirection`, around
    // a camera at `eye` looking along `forward`. Returns the draw calls it made.
    int Draw(const std::vector<Caster>& casters, glm::vec3 sunDirection, glm::vec3 eye,
             glm::vec3 forward, int size);

    // World position to map coordinates (x, y) and depth (z), all 0-1.
    const glm::mat4& Matrix() const { return matrix_; }
    GLuint Texture() const { return texture_; }
    // One texel of the map in map coordinates.
    float Texel() const { return size_ > 0 ? 1.0f / static_cast<float>(size_) : 1.0f; }
    int Triangles() const { return triangles_; }

private:
    bool Resize(int size);

    const GlApi& gl_;
    GlResources& resources_;
    GlProgram program_;
    GLint sunViewProjection_ = -1;
    std::unique_ptr<InstanceBatches> batches_;
    GLuint framebuffer_ = 0, texture_ = 0;
    int size_ = 0;
    int triangles_ = 0;
    bool ready_ = false;
    glm::mat4 matrix_{1.0f};
};

}  // namespace engine
