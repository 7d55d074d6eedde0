#include "framework/services/ScreenAnchor.h"

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace framework {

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
        if (visible) {
            rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
            rect->SetAnchoredPosition(glm::vec2(screen) / canvas->ScaleFactor());
        }
    }
    if (shown->ActiveSelf() != visible) shown->SetActive(visible);
}

}  // namespace framework
