/*
 * Switches off its own object's mesh renderer at start; without one it does nothing.
 */
#include "game/effects/DisableRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void DisableRenderer::Start() {
    if (auto* renderer = Object().GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(false);
}

}  // namespace game
