/*
 * Shakes the camera by adding a random offset and roll to its local pose and undoing exactly that
 * on the next frame. Static calls find the component and raise its amount; LateUpdate turns the
 * amount into jitter and lowers it until it reaches zero.
 */
#include "framework/services/CameraShake.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace framework {

CameraShake* CameraShake::Find(engine::World& world) {
    if (engine::Camera* main = engine::Camera::Main(world)) {
        if (auto* shake = main->Object().GetComponent<CameraShake>()) return shake;
    }
    return world.FindObjectOfType<CameraShake>();
}

bool CameraShake::SetAmount(engine::World& world, float amount) {
    CameraShake* shake = Find(world);
    if (!shake) return false;
    shake->amount = std::max(shake->amount, amount);
    return true;
}

void CameraShake::ShakeFrom(engine::World& world, glm::vec3 centre, float power, float reach) {
    const engine::Camera* camera = engine::Camera::Main(world);
    if (!camera || reach <= 0.0f) return;
    const float d = glm::distance(camera->GetTransform().Position(), centre);
    // Linear falloff: power 0.6 with reach 18 is felt as 0.3 at 9 m.
    const float felt = power * std::clamp(1.0f - d / reach, 0.0f, 1.0f);
    if (felt > 0.0f) SetAmount(world, felt);
}

void CameraShake::LateUpdate() {
    engine::Transform& t = GetTransform();
    // Take last frame's jitter off first: whoever placed the camera this frame may not
    // have touched its local pose.
    t.SetLocalPosition(t.LocalPosition() - applied_);
    t.SetLocalRotation(t.LocalRotation() *
                       engine::Transform::FromEuler({0.0f, 0.0f, -appliedRoll_}));
    // Cleared so that a frame without shake leaves nothing to be taken off a second time.
    applied_ = glm::vec3(0.0f);
    appliedRoll_ = 0.0f;
    if (amount <= 0.0f) return;

    // Only the jitter is capped at 1.5, not the stored amount, so a larger shake lasts longer
    // rather than swinging wider. The offset goes with the square: at 0.5 it is 0.03 m per axis at
    // most, while the roll still reaches 1.25 degrees.
    const float a = std::min(amount, 1.5f);
    engine::Random& r = Rand();
    applied_ = glm::vec3(r.Range(-1.0f, 1.0f), r.Range(-1.0f, 1.0f), r.Range(-0.3f, 0.3f)) *
               (maxOffset * a * a);
    appliedRoll_ = r.Range(-1.0f, 1.0f) * maxRoll * a;
    t.SetLocalPosition(t.LocalPosition() + applied_);
    t.SetLocalRotation(t.LocalRotation() *
                       engine::Transform::FromEuler({0.0f, 0.0f, appliedRoll_}));
    amount = std::max(0.0f, amount - decay * Time().DeltaTime());
}

}  // namespace framework
