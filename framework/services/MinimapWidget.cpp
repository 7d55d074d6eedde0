/*
 * Turns the world's markers into dots around the player and draws them as a round map. Each draw
 * gathers the dots afresh into a reused vector, taking marker positions relative to the player,
 * along the player's level right and forward axes, as fractions of the range. The disc goes down
 * first, then the rim, the dots and the arrow, so later shapes lie over earlier ones.
 */
#include "framework/services/MinimapWidget.h"

#include <array>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/UiMesh.h"
#include "framework/services/MinimapMarker.h"
#include "framework/services/MinimapMarkers.h"

namespace framework {

engine::SceneObject* MinimapWidget::Player() const {
    if (engine::SceneObject* p = player.Get()) return p;
    return GetWorld().FindWithTag("Player");
}

std::vector<MinimapWidget::Dot> MinimapWidget::Dots() const {
    std::vector<Dot> dots;
    CollectDots(dots);
    return dots;
}

void MinimapWidget::CollectDots(std::vector<Dot>& dots) const {
    dots.clear();
    const engine::SceneObject* p = Player();
    const MinimapMarkers* markers = MinimapMarkers::Find(GetWorld());
    // With nothing to collect the list stays empty and the disc and arrow are still drawn. The
    // range test also keeps the division below from dividing by zero.
    if (!p || !markers || range <= 0.0f) return;
    const glm::vec3 centre = p->transform.Position();
    glm::vec3 forward = p->transform.Forward();
    forward.y = 0.0f;
    // Looking straight up or down leaves no level direction to normalize, so world +Z then serves
    // as the map's up.
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
    const glm::vec3 right(forward.z, 0.0f, -forward.x);
    for (const MinimapMarker* m : markers->All()) {
        if (!m->Shown()) continue;
        const glm::vec3 d = m->GetTransform().Position() - centre;
        glm::vec2 local(glm::dot(d, right), glm::dot(d, forward));
        local /= range;
        bool rim = false;
        // With a range of 40, a marker 20 m ahead lands at (0, 0.5), while one 60 m ahead gives
        // 1.5 and is pulled back to (0, 0.92). The rim therefore begins at 36.8 m, not at 40.
        if (glm::length(local) > 0.92f) {
            local = glm::normalize(local) * 0.92f;
            rim = true;
        }
        dots.push_back({local, MinimapMarker::ColorOf(m->kind), rim, m});
    }
}

void MinimapWidget::Draw(engine::UiDrawContext& context, const engine::UiPlacement& placement) {
    if (!context.mesh) return;
    if (!disc_.IsSet()) disc_ = engine::SpriteFactory::Circle(128);
    if (!ring_.IsSet()) ring_ = engine::SpriteFactory::Ring(128, 6.0f);
    const engine::UiRect& rect = placement.screen;
    const glm::vec2 c = rect.Center();
    const float radius = 0.5f * std::min(rect.Width(), rect.Height());
    const glm::vec2 half(radius);
    context.mesh->AddRect(c - half, c + half, backColor * Tint(), disc_.image);
    context.mesh->AddRect(c - half, c + half, rimColor * Tint(), ring_.image);

    const float unit = placement.unitScale.x;
    CollectDots(dots_);
    for (const Dot& dot : dots_) {
        // Half the dot's side: a dotSize of 9 at a unit scale of 2 and marker size 1 gives 9, an
        // 18-wide square.
        const float s = dotSize * unit * (dot.marker ? dot.marker->size : 1.0f) * 0.5f;
        const glm::vec2 at = c + dot.local * radius;
        context.mesh->AddRect(at - glm::vec2(s), at + glm::vec2(s), dot.color * Tint(),
                              disc_.image);
    }
    // The player: an arrow pointing up, the way the view faces.
    const float a = dotSize * unit;
    const glm::vec4 col = playerColor * Tint();
    const std::array<engine::OverlayVertex, 3> arrow = {
        engine::OverlayVertex{c + glm::vec2(0.0f, a), {}, col},
        engine::OverlayVertex{c + glm::vec2(0.7f * a, -0.7f * a), {}, col},
        engine::OverlayVertex{c + glm::vec2(-0.7f * a, -0.7f * a), {}, col}};
    context.mesh->Add(arrow);
}

}  // namespace framework
