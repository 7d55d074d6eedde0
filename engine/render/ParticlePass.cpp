/*
 * Turns the live particles into one sorted instance buffer and draws it with one call per
 * material. Each frame the particles are grouped by material, the groups are ranked, the particles
 * are sorted by group and depth, and the instances are written in that order. Each group then
 * occupies one unbroken range, which its draw call reads. The working lists are members so that
 * their storage carries over between frames.
 */
#include "engine/render/ParticlePass.h"

#include <algorithm>
#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/GlResources.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ParticleMaterial.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

namespace {

// Four corners of a quad from the vertex number (a strip), placed around the particle.
const char* const kVertex = R"(
layout(location = 0) in vec4 aPositionSize;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aStretchRotation;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraPosition;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
    vUv = corner * 0.5 + 0.5;
    vColor = aColor;
    vec3 centre = aPositionSize.xyz;
    float halfSize = aPositionSize.w * 0.5;
    vec3 right = uCameraRight * halfSize;
    vec3 up = uCameraUp * halfSize;
    vec3 stretch = aStretchRotation.xyz;
    vec3 view = normalize(uCameraPosition - centre);
    vec3 along = stretch - view * dot(stretch, view);
    float alongLength = length(along);
    if (alongLength > 0.0001) {
        up = along / alongLength * (halfSize + 0.5 * alongLength);
        right = normalize(cross(view, along)) * halfSize;
    } else {
        float c = cos(aStretchRotation.w);
        float s = sin(aStretchRotation.w);
        vec3 r = right;
        right = c * r + s * up;
        up = c * up - s * r;
    }
    gl_Position = uViewProjection * vec4(centre + corner.x * right + corner.y * up, 1.0);
}
)";

const char* const kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

// One shared object, so that all emitters without a material land in the same group, since groups
// are matched by pointer.
const ParticleMaterial& DefaultMaterial() {
    static const ParticleMaterial material("Default Particle");
    return material;
}

}  // namespace

ParticlePass::ParticlePass(const GlApi& gl, GlResources& resources)
    : gl_(gl), resources_(resources) {
    // After a failed build the vertex array and buffer stay 0, Ready is false and Draw returns
    // before touching them.
    if (!program_.Build(gl_, "particles", kVertex, kFragment)) return;
    viewProjection_ = program_.Location("uViewProjection");
    cameraRight_ = program_.Location("uCameraRight");
    cameraUp_ = program_.Location("uCameraUp");
    cameraPosition_ = program_.Location("uCameraPosition");
    texture_ = program_.Location("uTexture");

    gl_.GenVertexArrays(1, &vao_);
    gl_.GenBuffers(1, &buffer_);
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    const std::size_t offsets[] = {offsetof(Instance, positionSize), offsetof(Instance, color),
                                   offsetof(Instance, stretchRotation)};
    for (GLuint i = 0; i < 3; ++i) {
        gl_.EnableVertexAttribArray(i);
        gl_.VertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(offsets[i]));
        // A divisor of 1 advances the attribute once per instance, so all four corners of a quad
        // read the same particle.
        gl_.VertexAttribDivisor(i, 1);
    }
    gl_.BindVertexArray(0);
}

ParticlePass::~ParticlePass() {
    if (vao_) gl_.DeleteVertexArrays(1, &vao_);
    if (buffer_) gl_.DeleteBuffers(1, &buffer_);
}

// Makes room for at least this many instances, and for 1024 at the smallest. Growing discards the
// old contents, so it has to run before the frame's upload. The buffer keeps its name, so the
// vertex array still refers to it.
void ParticlePass::EnsureBuffer(std::size_t instances) {
    if (instances <= bufferCapacity_) return;
    bufferCapacity_ = std::max(instances, std::size_t{1024});
    gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity_ * sizeof(Instance)),
                   nullptr, GL_STREAM_DRAW);
}

int ParticlePass::Draw(const ParticleSystem& system, const View& view) {
    const std::vector<ParticleSystem::Particle>& particles = system.Particles();
    if (!Ready() || particles.empty()) return 0;
    if (instances_.capacity() < system.Capacity()) {
        instances_.reserve(system.Capacity());
        items_.reserve(system.Capacity());
    }

    // Which group (material) each particle falls in, and its depth along the view.
    groups_.clear();
    // Forgets last frame's groups but keeps the table's size. UINT32_MAX marks a slot whose group
    // is not yet known, as an emitter's material may change between frames.
    groupOfSlot_.assign(groupOfSlot_.size(), UINT32_MAX);
    items_.clear();
    // Up cross right points into the view: with right +X and up +Y it gives -Z.
    const glm::vec3 forward = glm::normalize(glm::cross(view.up, view.right));
    for (std::uint32_t i = 0; i < particles.size(); ++i) {
        const ParticleSystem::Particle& p = particles[i];
        // The table grows before the reference below is taken, because resizing could move the
        // entries and leave it dangling.
        if (p.emitter >= groupOfSlot_.size()) groupOfSlot_.resize(p.emitter + 1, UINT32_MAX);
        std::uint32_t& group = groupOfSlot_[p.emitter];
        // The material search runs once per emitter slot each frame; its other particles reuse the
        // stored group.
        if (group == UINT32_MAX) {
            const ParticleEmitter& e = *system.EmitterAt(p.emitter);
            const ParticleMaterial* m = e.material ? e.material.get() : &DefaultMaterial();
            auto it = std::find_if(groups_.begin(), groups_.end(),
                                   [m](const Group& g) { return g.material == m; });
            if (it == groups_.end()) {
                groups_.push_back({m, 0.0f, 0, 0, 0});
                it = groups_.end() - 1;
            }
            group = static_cast<std::uint32_t>(it - groups_.begin());
        }
        glm::vec3 world = p.position;
        const ParticleEmitter& e = *system.EmitterAt(p.emitter);
        if (e.space == ParticleEmitter::Space::Local)
            world = e.GetTransform().Position() + e.GetTransform().Rotation() * p.position;
        // Distance along the view axis, not straight-line distance; it is negative behind the
        // camera.
        const float depth = glm::dot(world - view.eye, forward);
        // The sum and count give the group's mean depth. A group is created only for a particle
        // that is counted here at once, so the count is never 0 when the sort divides by it.
        groups_[group].depthSum += depth;
        ++groups_[group].count;
        items_.push_back({depth, i, group});
    }

    // Drawing order of the groups: alpha ones far to near, then the additive ones.
    order_.clear();
    for (std::uint32_t g = 0; g < groups_.size(); ++g) order_.push_back(g);
    // Groups are ordered whole, by mean depth: alpha groups averaging 12 and 5 draw in that order,
    // even if some of their particles overlap in depth.
    std::sort(order_.begin(), order_.end(), [this](std::uint32_t a, std::uint32_t b) {
        const Group &ga = groups_[a], &gb = groups_[b];
        const bool addA = ga.material->GetBlend() == ParticleMaterial::Blend::Additive;
        const bool addB = gb.material->GetBlend() == ParticleMaterial::Blend::Additive;
        if (addA != addB) return !addA;
        return ga.depthSum / static_cast<float>(ga.count) >
               gb.depthSum / static_cast<float>(gb.count);
    });
    // Rank is the inverse of the drawing order: an order of 2, 0, 1 gives group 2 rank 0, group 0
    // rank 1 and group 1 rank 2.
    for (std::uint32_t r = 0; r < order_.size(); ++r) groups_[order_[r]].rank = r;
    // Sorting by rank first keeps each group's particles together, which the single first and
    // count per draw depend on.
    std::sort(items_.begin(), items_.end(), [this](const Item& a, const Item& b) {
        if (a.group != b.group) return groups_[a.group].rank < groups_[b.group].rank;
        return a.depth > b.depth;  // within an additive group the order does not show
    });

    // One instance per particle, in drawing order.
    instances_.clear();
    std::uint32_t lastGroup = UINT32_MAX;
    for (const Item& item : items_) {
        // A change of group marks where its range starts: groups of 3 and 5 particles begin at 0
        // and 3.
        if (item.group != lastGroup) {
            groups_[item.group].first = static_cast<std::uint32_t>(instances_.size());
            lastGroup = item.group;
        }
        const ParticleSystem::Particle& p = particles[item.particle];
        const ParticleEmitter& e = *system.EmitterAt(p.emitter);
        // Share of life used up: age 0.5 of life 2 gives 0.25, the time at which the size and
        // colour keys are read.
        const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        glm::vec3 world = p.position, velocity = p.velocity;
        // Local particles are turned and moved with the object as it stands now. Velocity is only
        // turned, as it is a direction, and the object's scale is not applied.
        if (e.space == ParticleEmitter::Space::Local) {
            const glm::quat r = e.GetTransform().Rotation();
            world = e.GetTransform().Position() + r * p.position;
            velocity = r * p.velocity;
        }
        const glm::vec4 color =
            (e.colorA + (e.colorB - e.colorA) * p.tint) * e.colorOverLife.Evaluate(t);
        // Stretch is a length in world units: 10 m/s times 0.02 s gives 0.2. When it is zero, the
        // vertex shader turns the quad by the rotation instead; a visibly stretched quad ignores
        // the rotation.
        instances_.push_back({glm::vec4(world, p.size * e.sizeOverLife.Evaluate(t)), color,
                              glm::vec4(velocity * e.velocityStretch, p.rotation)});
    }

    EnsureBuffer(instances_.size());
    gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
    gl_.BufferSubData(GL_ARRAY_BUFFER, 0,
                      static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                      instances_.data());

    program_.Use();
    gl_.UniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    gl_.Uniform3f(cameraRight_, view.right.x, view.right.y, view.right.z);
    gl_.Uniform3f(cameraUp_, view.up.x, view.up.y, view.up.z);
    gl_.Uniform3f(cameraPosition_, view.eye.x, view.eye.y, view.eye.z);
    gl_.Uniform1i(texture_, 0);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.Enable(GL_DEPTH_TEST);
    // Testing without writing lets solid surfaces hide particles while overlapping particles still
    // blend.
    gl_.DepthMask(GL_FALSE);
    // Stretched quads wind the opposite way from unstretched ones, so culling either face would
    // drop one kind.
    gl_.Disable(GL_CULL_FACE);
    gl_.Enable(GL_BLEND);
    gl_.BindVertexArray(vao_);
    int draws = 0;
    for (std::uint32_t g : order_) {
        const Group& group = groups_[g];
        if (group.material->GetBlend() == ParticleMaterial::Blend::Additive) {
            // Adds the colour scaled by its alpha and leaves the target's own alpha unchanged.
            gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        } else {
            // Alpha has its own factors so that coverage builds up: 0.5 over 0.5 gives 0.5 + 0.5 *
            // 0.5 = 0.75.
            gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                  GL_ONE_MINUS_SRC_ALPHA);
        }
        const ImagePtr& sprite =
            group.material->Sprite() ? group.material->Sprite() : ParticleMaterial::SoftSpot();
        gl_.BindTexture(GL_TEXTURE_2D, resources_.TextureFor(sprite, GlResources::Sampling::Clamp));
        // The attributes start at this group's first instance.
        gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
        // The draw call takes no starting instance, so the attribute pointers are moved instead.
        // An instance is three vec4s, 48 bytes, so a group starting at instance 3 reads from byte
        // 144. The pointers stay in the vertex array, so each group has to set them again.
        const std::size_t base = static_cast<std::size_t>(group.first) * sizeof(Instance);
        const auto stride = static_cast<GLsizei>(sizeof(Instance));
        gl_.VertexAttribPointer(
            0, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(base + offsetof(Instance, positionSize)));
        gl_.VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(base + offsetof(Instance, color)));
        gl_.VertexAttribPointer(
            2, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(base + offsetof(Instance, stretchRotation)));
        // Four strip vertices make one quad, repeated for each particle of the group.
        gl_.DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(group.count));
        ++draws;
    }
    gl_.BindVertexArray(0);
    gl_.Disable(GL_BLEND);
    // Depth writes must come back on, or later drawing and even a depth clear would leave the
    // depth buffer unchanged. Depth testing stays on and culling stays off on return.
    gl_.DepthMask(GL_TRUE);
    return draws;
}

}  // namespace engine
