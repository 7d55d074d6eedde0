#pragma once
// ImpactMark: what a bullet leaves where it hits: a dark scorch flat on the surface, a
// burst of bright sparks that fly off along the normal and fade, and a puff of dust. The
// sparks and the dust go in a fraction of a second; the scorch fades after `lifeTime`.
// Marks come from the world's ObjectRing of kMarks: each hit takes the next, the oldest,
// so a fight makes no more than kMarks and none once they are made; a moving target carries
// at most kMarksPerCarrier (a further hit on it moves its oldest).
//
// Hooks: Update (ages the parts, hands the mark back when done).
#include <array>
#include <cstddef>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class MeshRenderer;
class SceneObject;
class World;
}  // namespace engine

namespace framework {

class EffectFader;

class ImpactMark : public engine::Component {
public:
    float lifeTime = 6.0f;    // seconds the scorch stays
    float sparkTime = 0.18f;  // seconds the sparks fly

    void Update() override;

    // Makes the world's marks now, when the scene is built, rather than at the first hits.
    static void Reserve(engine::World& world);
    // A mark at `point`, facing out along `normal`, under `parent` when given (a moving
    // target carries its marks).
    static engine::SceneObject& Spawn(engine::World& world, glm::vec3 point, glm::vec3 normal,
                                      engine::SceneObject* parent = nullptr);

private:
    static constexpr int kSparks = 4;
    static constexpr std::size_t kMarks = 64;  // about what a heavy fight leaves in `lifeTime`
    static constexpr int kMarksPerCarrier = 6;
    // The mark on `carrier` that has been there longest, and how many it carries.
    static ImpactMark* OldestOn(const engine::SceneObject& carrier, int& count);
    // A new mark's objects, inactive until placed.
    static ImpactMark& Build(engine::World& world);
    void Place(glm::vec3 point, glm::vec3 normal);

    float age_ = 0.0f;
    engine::Handle<engine::MeshRenderer> scorch_;
    std::array<engine::Handle<EffectFader>, kSparks> sparks_;
    engine::Handle<EffectFader> dust_;
};

}  // namespace framework
