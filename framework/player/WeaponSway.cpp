/*
 * Start records the holder's local pose, and LateUpdate rebuilds the pose from that record plus
 * the eased look lag, so offsets don't pile up from frame to frame. The turn comes from
 * LookController and the bob from ViewBob; without one of them, its part is zero.
 */
#include "framework/player/WeaponSway.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/player/LookController.h"
#include "framework/player/ViewBob.h"

namespace framework {

void WeaponSway::Start() {
    // The holder must be in its rest pose by now, since every later pose is built on this one.
    restPosition_ = GetTransform().LocalPosition();
    restRotation_ = GetTransform().LocalRotation();
    if (!look) look = GetWorld().FindObjectOfType<LookController>();
    if (!bob) bob = GetWorld().FindObjectOfType<ViewBob>();
}

void WeaponSway::LateUpdate() {
    const float dt = Time().DeltaTime();
    if (dt <= 0.0f) return;
    // Applied after the clamps, so aiming lowers the limit too: a 20 degree turn is held to 0.04
    // m, or 0.008 m zoomed.
    const float share = zoomed ? zoomedFactor : 1.0f;
    float dx = 0.0f, dy = 0.0f;
    if (const LookController* l = look.Get()) {
        dx = l->horizontalDelta;
        dy = l->verticalDelta;
    }
    // The gun trails the turn and springs back to rest.
    const glm::vec3 wanted(std::clamp(-dx * swayAmount, -maxSway, maxSway) * share,
                           std::clamp(-dy * swayAmount, -maxSway, maxSway) * share, 0.0f);
    const float blend = std::min(1.0f, returnSpeed * dt);
    offset_ += (wanted - offset_) * blend;
    tilt_ += (std::clamp(dx * tiltAmount, -6.0f, 6.0f) * share - tilt_) * blend;

    glm::vec3 position = restPosition_ + offset_ + glm::vec3(localSide, localRaise, 0.0f);
    if (const ViewBob* b = bob.Get()) position += b->gunBobOffset * (zoomed ? 0.25f : 1.0f);
    GetTransform().SetLocalPosition(position);
    GetTransform().SetLocalRotation(restRotation_ *
                                    engine::Transform::FromEuler({0.0f, 0.0f, tilt_}));
}

}  // namespace framework
