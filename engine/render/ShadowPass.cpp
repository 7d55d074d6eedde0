/*
 * Renders depth along a directional light into a square texture and derives the matrix for looking
 * it up. The constructor makes the program, framebuffer and a one-texel map. Draw reallocates
 * through Resize when the asked size changes, fits an orthographic box ahead of the camera, culls
 * casters against it and hands the rest to the instancing batches. ready_ ties these together:
 * once the program build or a resize fails, Draw returns 0 from then on. The GL context must be
 * current for construction, drawing and destruction.
 */
#include "engine/render/ShadowPass.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/GlResources.h"
#include "engine/render/InstanceBatches.h"
#include "engine/render/ShaderSources.h"

namespace engine {

ShadowPass::ShadowPass(const GlApi& gl, GlResources& resources) : gl_(gl), resources_(resources) {
    ready_ =
        program_.Build(gl_, "shadow", ShaderSources::kShadowVertex, ShaderSources::kShadowFragment);
    sunViewProjection_ = program_.Location("uSunViewProjection");
    batches_ = std::make_unique<InstanceBatches>(gl_, resources_);
    gl_.GenFramebuffers(1, &framebuffer_);
    gl_.GenTextures(1, &texture_);
    // A texel of "nothing in front" until the first map is drawn, so the sampler always has
    // a depth texture behind it.
    ready_ = Resize(1) && ready_;
    // Forgets the one-texel size, so the first Draw allocates its own map whatever size it asks
    // for, and Texel() gives 1 until then.
    size_ = 0;
}

ShadowPass::~ShadowPass() {
    if (framebuffer_) gl_.DeleteFramebuffers(1, &framebuffer_);
    if (texture_) gl_.DeleteTextures(1, &texture_);
}

bool ShadowPass::Resize(int size) {
    gl_.BindTexture(GL_TEXTURE_2D, texture_);
    const GLuint far = 0xffffffffu;
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                   GL_UNSIGNED_INT, size == 1 ? &far : nullptr);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // A lookup passes when its depth is at or before the stored one, so the one-texel map, holding
    // the farthest depth, leaves everything lit.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl_.BindTexture(GL_TEXTURE_2D, 0);

    GLint previous = 0;
    gl_.GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // There is no colour attachment, so colour writes and reads are switched off.
    const GLenum none = GL_NONE;
    gl_.DrawBuffers(1, &none);
    gl_.ReadBuffer(GL_NONE);
    const bool complete = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl_.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) Log::Warn("render: no shadow map of {} texels; shadows are off", size);
    size_ = size;
    return complete;
}

int ShadowPass::Draw(const std::vector<Caster>& casters, glm::vec3 sunDirection, glm::vec3 eye,
                     glm::vec3 forward, int size) {
    // Cleared before the early returns, so a skipped frame reports no triangles.
    triangles_ = 0;
    if (!ready_ || size <= 0) return 0;
    if (size != size_ && !Resize(size)) {
        ready_ = false;
        return 0;
    }
    // Normalizing a zero vector would put NaNs in the matrix; matrix_ keeps its last value
    // instead.
    if (glm::length(sunDirection) < 1e-4f) return 0;
    const glm::vec3 sun = glm::normalize(sunDirection);

    // The region: ahead of the camera on the ground, most of it in view.
    glm::vec3 ahead(forward.x, 0.0f, forward.z);
    // Looking straight up or down leaves no ground direction, so the region centres on the eye.
    ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) : glm::vec3(0.0f);
    glm::vec3 centre = eye + ahead * (kReach * 0.5f);
    // lookAt breaks down when up is parallel to the view direction, hence Z for a nearly vertical
    // sun.
    const glm::vec3 up = std::abs(sun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Looking from the origin makes this a pure rotation: the texel grid stays put as the camera
    // moves, which the snapping relies on.
    glm::mat4 view = glm::lookAt(glm::vec3(0.0f), sun, up);
    // Snap the centre to whole texels in the sun's view.
    const float texel = 2.0f * kReach / static_cast<float>(size);
    glm::vec3 local = glm::vec3(view * glm::vec4(centre, 1.0f));
    // At size 1200 a texel is 0.05 m, so 1.23 becomes 1.20.
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    const float depth = 120.0f;  // metres toward the sun that casters may stand
    // The view looks down -z, so the centre lies at distance -local.z; with local.z = -50 the
    // planes are -70 and 170.
    const glm::mat4 projection = glm::ortho(local.x - kReach, local.x + kReach, local.y - kReach,
                                            local.y + kReach, -local.z - depth, -local.z + depth);
    const glm::mat4 sunViewProjection = projection * view;
    // Takes clip range -1..1 to 0..1 for sampling; drawing uses the matrix without it.
    const glm::mat4 bias = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                           glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    matrix_ = bias * sunViewProjection;

    GLint previous = 0, viewport[4] = {0, 0, 0, 0};
    gl_.GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    gl_.GetIntegerv(GL_VIEWPORT, viewport);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_.Viewport(0, 0, size, size);
    // Clearing depth obeys the depth mask, so writes must be on first.
    gl_.DepthMask(GL_TRUE);
    gl_.Clear(GL_DEPTH_BUFFER_BIT);
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LESS);
    // Both faces, so open or thin shapes cast too; the offset keeps lit faces off themselves.
    gl_.Disable(GL_CULL_FACE);
    gl_.Enable(GL_POLYGON_OFFSET_FILL);
    gl_.PolygonOffset(2.0f, 4.0f);
    program_.Use();

    // Casters outside the region's box cannot shade anything in it.
    const glm::vec3 boxCentre = glm::vec3(glm::inverse(view) * glm::vec4(local, 1.0f));
    // The first two columns of the inverse are the sun view's unit x and y axes in world space, so
    // the dot products below are metres.
    const glm::vec3 right = glm::vec3(glm::inverse(view)[0]),
                    upAxis = glm::vec3(glm::inverse(view)[1]);
    gl_.UniformMatrix4fv(sunViewProjection_, 1, GL_FALSE, glm::value_ptr(sunViewProjection));
    batches_->Clear();
    for (const Caster& c : casters) {
        const glm::vec3 d = c.centre - boxCentre;
        // With radius 2 a caster is kept up to 32 m from the centre on each axis. Depth is not
        // tested here; the projection clips it.
        if (std::abs(glm::dot(d, right)) > kReach + c.radius ||
            std::abs(glm::dot(d, upAxis)) > kReach + c.radius)
            continue;
        batches_->Add(*c.mesh, nullptr, c.model);
    }
    const InstanceBatches::Drawn drawn = batches_->Draw(false, [](const Material*) {});
    triangles_ = drawn.triangles;
    const int draws = drawn.draws;
    // Left on, the offset would shift the depth of later filled draws too.
    gl_.Disable(GL_POLYGON_OFFSET_FILL);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    gl_.Viewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return draws;
}

}  // namespace engine
