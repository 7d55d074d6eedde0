#pragma once
// GlSceneTarget: the off-screen buffers the 3D view is drawn into at the quality level's
// render scale and multisample count. Present resolves the samples and scales the picture
// into the camera's viewport on the window's framebuffer; the overlay is drawn over it at
// the window's full size afterwards.
#include <glm/ext/vector_int2.hpp>

#include "engine/render/GlApi.h"

namespace engine {

class GlSceneTarget {
public:
    explicit GlSceneTarget(const GlApi& gl);
    ~GlSceneTarget();
    GlSceneTarget(const GlSceneTarget&) = delete;
    GlSceneTarget& operator=(const GlSceneTarget&) = delete;

    // (Re)creates the buffers when the size or sample count changed, then binds them for
    // drawing. A sample count the driver refuses falls back to none. False if no
    // framebuffer can be made at all.
    bool Bind(glm::ivec2 size, int samples);
    glm::ivec2 Size() const { return size_; }
    int Samples() const { return samples_; }
    // Copies the picture into `x, y, width, height` of the window's framebuffer.
    void Present(int x, int y, int width, int height);

private:
    bool Create(glm::ivec2 size, int samples);
    void Release();

    const GlApi& gl_;
    GLuint drawFramebuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
    GLuint resolveFramebuffer_ = 0, resolveColor_ = 0;  // only with samples
    glm::ivec2 size_{0, 0};
    int samples_ = -1;
    int requestedSamples_ = -1;
    int maxSamples_ = 0;
};

}  // namespace engine
