/*
 * Registers the light with the world's Renderer while enabled; in a world without one, nothing
 * happens.
 */
#include "engine/render/Light.h"

#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace engine {

void Light::OnEnable() {
    if (Renderer* renderer = GetWorld().System<Renderer>()) renderer->Add(*this);
}

void Light::OnDisable() {
    if (renderer_) renderer_->Remove(*this);
}

}  // namespace engine
