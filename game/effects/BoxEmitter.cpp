/*
 * Answers a press by instantiating one box, with its template, offset and angles drawn at random;
 * with no templates or no emitter it only warns.
 */
#include "game/effects/BoxEmitter.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace game {

void BoxEmitter::OnPointerDown(const engine::PointerEvent&) {
    if (boxes.empty() || !emitter) {
        engine::Log::Warn("box emitter {}: no boxes or no emitter", Object().Path());
        return;
    }
    engine::Random& r = Rand();
    // Range leaves out its upper end, so the size is a valid bound: three templates give an index
    // of 0 to 2.
    const std::string& kind =
        boxes[static_cast<std::size_t>(r.Range(0, static_cast<int>(boxes.size())))];
    const glm::vec3 offset(static_cast<float>(r.Range(-4, 4)), 0.0f,
                           static_cast<float>(r.Range(-4, 4)));
    const glm::vec3 euler(static_cast<float>(r.Range(0, 360)), static_cast<float>(r.Range(0, 360)),
                          static_cast<float>(r.Range(0, 360)));
    GetWorld().Instantiate(kind, emitter->transform.Position() + offset,
                           engine::Transform::FromEuler(euler));
}

}  // namespace game
