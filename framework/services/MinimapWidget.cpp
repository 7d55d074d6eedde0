#include "framework/services/MinimapWidget.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/SpriteFactory.h"
#include "framework/services/MinimapMarker.h"

namespace framework {

engine::SceneObject* MinimapWidget::Player() const {
    if (engine::SceneObject* p = player.Get()) return p;
    return GetWorld().FindWithTag("Player");
}

std::vector<MinimapWidget::Dot> MinimapWidget::Dots() const {
    std::vector<Dot> dots;
    const engine::SceneObject* p = Player();
    if (!p || range <= 0.0f) return dots;
    const glm::vec3 centre = p->transform.Position();
    glm::vec3 forward = p->transform.Forward();
    forward.y = 0.0f;
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
    const glm::vec3 right(forward.z, 0.0f, -forward.x);
    for (const MinimapMarker* m : GetWorld().FindObjectsOfType<MinimapMarker>()) {
        if (!m->Shown()) continue;
        const glm::vec3 d = m->GetTransform().Position() - centre;
        glm::vec2 local(glm::dot(d, right), glm::dot(d, forward));
        local /= range;
        bool rim = false;
        if (glm::length(local) > 0.92f) {
            local = glm::normalize(local) * 0.92f;
            rim = true;
        }
        dots.push_back({local, MinimapMarker::ColorOf(m->kind), rim, m});
    }
    return dots;
}

void MinimapWidget::Draw(engine::UiDrawContext& context, const engine::UiPlacement& placement) {
    if (!context.overlay) return;
    if (!disc_.IsSet()) disc_ = engine::SpriteFactory::Circle(128);
    if (!ring_.IsSet()) ring_ = engine::SpriteFactory::Ring(128, 6.0f);
    const engine::UiRect& rect = placement.screen;
    const glm::vec2 c = rect.Center();
    const float radius = 0.5f * std::min(rect.Width(), rect.Height());
    const glm::vec2 half(radius);
    context.overlay->AddRect(c - half, c + half, backColor * Tint(), disc_.image, {0, 0}, {1, 1},
                             context.clip);
    context.overlay->AddRect(c - half, c + half, rimColor * Tint(), ring_.image, {0, 0}, {1, 1},
                             context.clip);

    const float unit = placement.unitScale.x;
    for (const Dot& dot : Dots()) {
        const float s = dotSize * unit * (dot.marker ? dot.marker->size : 1.0f) * 0.5f;
        const glm::vec2 at = c + dot.local * radius;
        context.overlay->AddRect(at - glm::vec2(s), at + glm::vec2(s), dot.color * Tint(),
                                 disc_.image, {0, 0}, {1, 1}, context.clip);
    }
    // The player: an arrow pointing up, the way the view faces.
    const float a = dotSize * unit;
    engine::OverlayMesh arrow;
    const glm::vec4 col = playerColor * Tint();
    arrow.vertices = {{c + glm::vec2(0.0f, a), {}, col},
                      {c + glm::vec2(0.7f * a, -0.7f * a), {}, col},
                      {c + glm::vec2(-0.7f * a, -0.7f * a), {}, col}};
    arrow.clip = context.clip;
    context.overlay->Add(std::move(arrow));
}

}  // namespace framework
