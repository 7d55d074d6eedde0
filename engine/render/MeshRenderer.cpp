/*
 * Keeps a mesh component registered with the world's Renderer while enabled, and registers it
 * afresh when a change affects how it is filed.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace engine {

void MeshRenderer::OnEnable() {
    if (Renderer* renderer = GetWorld().System<Renderer>()) renderer->Add(*this);
}

void MeshRenderer::OnDisable() {
    if (renderer_) renderer_->Remove(*this);
}

void MeshRenderer::SetMesh(MeshPtr mesh) {
    mesh_ = std::move(mesh);
    if (renderer_ && static_) {
        // Its bounds are read when it joins.
        Renderer* renderer = renderer_;
        renderer->Remove(*this);
        renderer->Add(*this);
    }
}

void MeshRenderer::SetStatic(bool on) {
    if (on == static_) return;
    Renderer* renderer = renderer_;
    // Leaves under the old flag and rejoins under the new one, as only static renderers belong to
    // a cluster.
    if (renderer) renderer->Remove(*this);
    static_ = on;
    if (renderer) renderer->Add(*this);
}

}  // namespace engine
