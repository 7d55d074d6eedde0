/*
 * Keeps an off-screen framebuffer for the scene and copies its colour to the window. Bind clamps
 * the request, rebuilds the buffers through Create if it differs from the last one, and leaves the
 * draw framebuffer bound; Present then blits, by way of a second framebuffer when there are
 * samples. Create starts with Release and calls it again on failure, so the object holds either a
 * complete set of buffers or none.
 */
#include "engine/render/GlSceneTarget.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/core/Log.h"

namespace engine {

GlSceneTarget::GlSceneTarget(const GlApi& gl) : gl_(gl) {
    gl_.GetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
}

GlSceneTarget::~GlSceneTarget() {
    Release();
}

void GlSceneTarget::Release() {
    if (drawFramebuffer_) gl_.DeleteFramebuffers(1, &drawFramebuffer_);
    if (resolveFramebuffer_) gl_.DeleteFramebuffers(1, &resolveFramebuffer_);
    if (colorBuffer_) gl_.DeleteRenderbuffers(1, &colorBuffer_);
    if (depthBuffer_) gl_.DeleteRenderbuffers(1, &depthBuffer_);
    if (resolveColor_) gl_.DeleteRenderbuffers(1, &resolveColor_);
    drawFramebuffer_ = resolveFramebuffer_ = colorBuffer_ = depthBuffer_ = resolveColor_ = 0;
    // Bind never asks for less than 1x1, so a size of zero makes the next Bind build the buffers
    // again.
    size_ = {0, 0};
    samples_ = -1;
}

bool GlSceneTarget::Create(glm::ivec2 size, int samples) {
    Release();
    // Colour and depth go through this with the same count, because a framebuffer whose
    // attachments differ in samples is incomplete.
    auto storage = [&](GLuint buffer, GLenum format, int count) {
        gl_.BindRenderbuffer(GL_RENDERBUFFER, buffer);
        if (count > 0) {
            gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, count, format, size.x, size.y);
        } else {
            gl_.RenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
        }
    };
    gl_.GenFramebuffers(1, &drawFramebuffer_);
    gl_.GenRenderbuffers(1, &colorBuffer_);
    gl_.GenRenderbuffers(1, &depthBuffer_);
    storage(colorBuffer_, GL_RGBA8, samples);
    storage(depthBuffer_, GL_DEPTH_COMPONENT24, samples);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                colorBuffer_);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    bool complete = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete && samples > 0) {
        // Multisampled pictures cannot be scaled while resolving: resolve at size, then scale.
        gl_.GenFramebuffers(1, &resolveFramebuffer_);
        gl_.GenRenderbuffers(1, &resolveColor_);
        // Only colour is resolved, so this framebuffer has no depth buffer.
        storage(resolveColor_, GL_RGBA8, 0);
        gl_.BindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
        gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                    resolveColor_);
        complete = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    gl_.BindRenderbuffer(GL_RENDERBUFFER, 0);
    if (!complete) {
        Release();
        return false;
    }
    // Size and sample count are recorded only once everything is complete, so they describe
    // buffers that exist.
    size_ = size;
    samples_ = samples;
    return true;
}

bool GlSceneTarget::Bind(glm::ivec2 size, int samples) {
    size = glm::max(size, glm::ivec2(1, 1));
    // Negative counts become 0 and large ones the driver's maximum: 8 on a driver that allows 4
    // gives 4.
    samples = std::min(std::max(samples, 0), maxSamples_);
    // The comparison uses the requested count, not the one obtained. If 4 is refused, samples_
    // ends at 0 but requestedSamples_ stays 4, so the next call with 4 keeps the fallback instead
    // of failing and warning each frame.
    if (size != size_ || samples != requestedSamples_) {
        requestedSamples_ = samples;
        if (!Create(size, samples)) {
            if (samples > 0)
                Log::Warn("render: {}x anti-aliasing unavailable; drawing without", samples);
            // With 0 samples the fallback would repeat the attempt that just failed, so it is
            // skipped.
            if (samples == 0 || !Create(size, 0)) {
                Log::Error("render: no {}x{} framebuffer", size.x, size.y);
                return false;
            }
        }
    }
    if (!drawFramebuffer_) return false;
    // Create can leave the resolve framebuffer bound, so the draw one is bound here in every case.
    // The viewport is left to the caller.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    return true;
}

// The position is in GL window coordinates, counted from the bottom left.
void GlSceneTarget::Present(int x, int y, int width, int height) {
    if (!drawFramebuffer_) return;
    GLuint source = drawFramebuffer_;
    if (resolveFramebuffer_) {
        gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
        gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
        // A multisample resolve needs source and destination rectangles of the same size, so both
        // are the full buffer.
        gl_.BlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT,
                            GL_NEAREST);
        source = resolveFramebuffer_;
    }
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, source);
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // At equal size nearest filtering copies texel for texel; linear smooths the picture only when
    // it is scaled.
    const bool sameSize = size_.x == width && size_.y == height;
    gl_.BlitFramebuffer(0, 0, size_.x, size_.y, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT,
                        sameSize ? GL_NEAREST : GL_LINEAR);
    // The window's framebuffer stays bound, so whatever is drawn next lands on top of the picture.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
