/*
 * Projects a world point to the screen each frame and moves or hides the follower to match. Cheap
 * tests on the projected point come first, and the ray cast runs only for points that pass them.
 */
#include "framework/services/ScreenAnchor.h"

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace framework {

bool ScreenAnchor::InSight(glm::vec3 eye) const {
    auto* physics = GetWorld().System<engine::PhysicsWorld>();
    if (!physics) return true;
    const glm::vec3 to = GetTransform().Position() - eye;
    const float distance = glm::length(to);
    // With the eye on the object there is no direction to cast along, and the division below would
    // be by zero.
    if (distance < 1e-3f) return true;
    const auto hit = physics->Raycast(eye, to / distance, distance, engine::Layers::kDefaultRaycast,
                                      engine::QueryTriggers::Ignore);
    // A hit on the object itself, its children or its parents does not block the view; otherwise
    // its own collider would hide it.
    return !hit || !hit->object || hit->object == &Object() ||
           hit->object->IsDescendantOf(Object()) || Object().IsDescendantOf(*hit->object);
}

void ScreenAnchor::LateUpdate() {
    engine::SceneObject* shown = follower.Get();
    if (!shown) return;
    auto* rect = shown->GetComponent<engine::RectTransform>();
    const engine::Camera* camera = engine::Camera::Main(GetWorld());
    engine::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    bool visible = false;
    if (camera && canvas) {
        const glm::vec3 point = GetTransform().Position() + offset;
        const glm::vec3 screen = camera->WorldToScreenPoint(point);
        const glm::vec2 size = canvas->ScreenSize();
        visible = screen.z > 0.0f && screen.z < maxDistance && screen.x >= 0.0f &&
                  screen.y >= 0.0f && screen.x <= size.x && screen.y <= size.y;
        if (visible && hideWhenHidden) visible = InSight(camera->GetTransform().Position());
        if (visible) {
            rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
            // Pixels from the safe area's corner, then canvas units: a point at (500, 300) with
            // the corner at (50, 0) and a scale of 2 gives (225, 150).
            rect->SetAnchoredPosition((glm::vec2(screen) - canvas->SafeRect().min) /
                                      canvas->ScaleFactor());
        }
    }
    if (shown->ActiveSelf() != visible) shown->SetActive(visible);
}

}  // namespace framework
