/*
 * Registers the canvas with the world's UiSystem while enabled and works out how canvas units map
 * to screen pixels. The safe area comes from the Overlay, or is a 1280x720 screen without one;
 * ScaleFactorFor turns its size into a scale, and PlacementFor joins both into the root placement.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Overlay.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::OnEnable() {
    if (UiSystem* ui = GetWorld().System<UiSystem>()) {
        ui->Register(*this);
    } else {
        Log::Warn("{}: the world has no UiSystem; this canvas is not drawn", Object().Path());
    }
}

void Canvas::OnDisable() {
    if (UiSystem* ui = GetWorld().System<UiSystem>()) ui->Unregister(*this);
}

void Canvas::SetReferenceResolution(glm::vec2 r) {
    if (!DM_ASSERT(r.x > 0.0f && r.y > 0.0f && std::isfinite(r.x) && std::isfinite(r.y),
                   "Canvas on {}: reference resolution {}x{} is not a screen", Object().Path(), r.x,
                   r.y))
        return;
    referenceResolution_ = r;
}

glm::vec2 Canvas::ScreenSize() const {
    if (const Overlay* overlay = GetWorld().System<Overlay>())
        return glm::vec2(overlay->ScreenSize());
    return {1280.0f, 720.0f};
}

UiRect Canvas::SafeRect() const {
    if (const Overlay* overlay = GetWorld().System<Overlay>()) {
        const glm::vec4 safe = overlay->SafeArea();
        return {{safe.x, safe.y}, {safe.z, safe.w}};
    }
    return {{0.0f, 0.0f}, ScreenSize()};
}

float Canvas::ScaleFactorFor(glm::vec2 screen) const {
    // An empty screen or reference would divide by zero or take the logarithm of zero, so the
    // scale is 1.
    if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || screen.x <= 0 ||
        screen.y <= 0)
        return 1.0f;
    if (mode_ == ScaleMode::ShorterSide)
        return std::min(screen.x / referenceResolution_.x, screen.y / referenceResolution_.y);
    // With a 1280x720 reference, a 2560x720 screen gives w = 1 and h = 0; a match of 0.5 gives
    // 2^0.5, about 1.41.
    float w = std::log2(screen.x / referenceResolution_.x);
    float h = std::log2(screen.y / referenceResolution_.y);
    return std::exp2(w + (h - w) * match_);
}

glm::vec2 Canvas::Size() const {
    return SafeRect().Size() / ScaleFactor();
}

UiPlacement Canvas::PlacementFor(const UiRect& safe) const {
    UiPlacement p;
    p.screen = safe;
    // One factor serves both axes, so shapes keep their proportions.
    p.unitScale = glm::vec2(ScaleFactorFor(safe.Size()));
    return p;
}

}  // namespace engine
