/*
 * Registers a marker with the world's minimap list while it is enabled, supplies a colour for each
 * kind, and removes the marker at once or at the end of the frame. Removal destroys this
 * component, not its object.
 */
#include "framework/services/MinimapMarker.h"

#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "framework/services/MinimapMarkers.h"

namespace framework {

void MinimapMarker::OnEnable() {
    MinimapMarkers::Of(GetWorld()).Add(*this);
}

void MinimapMarker::OnDisable() {
    // The list may already be gone here, so it is looked up and checked.
    if (MinimapMarkers* markers = MinimapMarkers::Find(GetWorld())) markers->Remove(*this);
}

glm::vec4 MinimapMarker::ColorOf(Kind kind) {
    switch (kind) {
        case Kind::Enemy:
            return {0.95f, 0.2f, 0.15f, 1.0f};
        case Kind::Target:
            return {1.0f, 0.65f, 0.1f, 1.0f};
        case Kind::Hostage:
            return {0.3f, 0.6f, 1.0f, 1.0f};
        case Kind::Pickup:
            return {1.0f, 0.95f, 0.3f, 1.0f};
        case Kind::Friend:
            return {0.35f, 0.95f, 0.4f, 1.0f};
        case Kind::Goal:
            return {0.85f, 0.45f, 1.0f, 1.0f};
    }
    // Reached only by a value outside the enumerators, which gets white.
    return {1.0f, 1.0f, 1.0f, 1.0f};
}

void MinimapMarker::RemoveMarker(bool immediate) {
    // Keeps a marker already on its way out from being destroyed twice.
    if (removed_ || IsDestroying()) return;
    if (immediate) {
        removed_ = true;
        GetWorld().Destroy(this);
        return;
    }
    // Still drawn this frame; gone from the next one.
    if (IsActiveAndEnabled()) {
        // The routine is used only while the marker is active and enabled; otherwise it is
        // destroyed directly.
        StartRoutine("RemoveAtEndOfFrame", RemoveAtEndOfFrame());
    } else {
        removed_ = true;
        GetWorld().Destroy(this);
    }
}

engine::Routine MinimapMarker::RemoveAtEndOfFrame() {
    co_await engine::Wait::EndOfFrame();
    removed_ = true;
    GetWorld().Destroy(this);
}

}  // namespace framework
