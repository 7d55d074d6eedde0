#pragma once
// ParticlePass: draws the ParticleSystem's particles for the Renderer, after the scene's
// transparent surfaces: each particle a camera-facing quad (sparks stretched along their
// flight), one instanced draw per particle material. Alpha-blended materials go first,
// farthest first, each with its particles sorted far to near; additive ones follow in any
// order. Depth is tested, not written, so particles hide behind walls but not behind each
// other. Every buffer is made once and reused, so a frame allocates nothing.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/render/GlApi.h"
#include "engine/render/GlProgram.h"

namespace engine {

class GlResources;
class ParticleMaterial;
class ParticleSystem;

class ParticlePass {
public:
    ParticlePass(const GlApi& gl, GlResources& resources);
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    bool Ready() const { return program_.Valid(); }

    struct View {
        glm::mat4 viewProjection;
        glm::vec3 eye, right, up;  // the camera's position and axes, world space
    };
    // Draws what `system` holds; returns the number of draw calls.
    int Draw(const ParticleSystem& system, const View& view);

private:
    struct Instance {
        glm::vec4 positionSize;
        glm::vec4 color;
        glm::vec4 stretchRotation;
    };
    struct Item {
        float depth;
        std::uint32_t particle;
        std::uint32_t group;
    };
    struct Group {
        const ParticleMaterial* material;
        float depthSum;
        std::uint32_t count;
        std::uint32_t rank;
        std::uint32_t first;  // in the instance buffer
    };

    void EnsureBuffer(std::size_t instances);

    const GlApi& gl_;
    GlResources& resources_;
    GlProgram program_;
    GLint viewProjection_ = -1, cameraRight_ = -1, cameraUp_ = -1, cameraPosition_ = -1,
          texture_ = -1;
    GLuint vao_ = 0, buffer_ = 0;
    std::size_t bufferCapacity_ = 0;  // instances
    std::vector<Instance> instances_;
    std::vector<Item> items_;
    std::vector<Group> groups_;
    std::vector<std::uint32_t> groupOfSlot_;  // by emitter slot, this frame
    std::vector<std::uint32_t> order_;        // groups in drawing order
};

}  // namespace engine
