#include "app/AutoplayDemolition.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "app/AutoplayPilot.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "framework/player/PlayerVitals.h"
#include "framework/services/MinimapMarker.h"
#include "framework/weapons/PlayerWeaponSet.h"
#include "framework/weapons/WeaponHandler.h"

namespace app {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kAimedWithin = 2.0f;  // degrees
// A target's middle stands this high over its floor; a grenade should land short of it,
// by about half a target, so it rolls against it rather than bouncing back off its side.
constexpr float kTargetMiddle = 1.0f;
constexpr float kLandShort = 1.5f;

float Horizontal(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

float AutoplayDemolition::ThrowPitch(float distance, float drop, float speed, float lift) {
    auto range = [&](float pitchDegrees) {
        const float p = glm::radians(pitchDegrees);
        const float across = speed * std::cos(p), up = speed * std::sin(p) + lift;
        // Time to fall to `drop` below the hand, the later root.
        const float t =
            (up + std::sqrt(up * up + 2.0f * kGravity * std::max(drop, 0.0f))) / kGravity;
        return across * t;
    };
    // Range grows with pitch over the throwable span: halve the span until it lands.
    float low = -35.0f, high = 35.0f;
    if (distance <= range(low)) return low;
    if (distance >= range(high)) return high;
    for (int i = 0; i < 30; ++i) {
        const float mid = 0.5f * (low + high);
        (range(mid) < distance ? low : high) = mid;
    }
    return 0.5f * (low + high);
}

engine::SceneObject* AutoplayDemolition::Choose(AutoplayPilot& pilot, bool& visible) const {
    AutoplayPilot::Rig rig;
    if (!pilot.FindRig(rig)) return nullptr;
    const glm::vec3 me = rig.player->transform.Position();
    engine::SceneObject* best = nullptr;
    float bestScore = 1e30f;
    visible = false;
    for (auto* marker : pilot.GetWorld().FindObjectsOfType<framework::MinimapMarker>()) {
        if (marker->kind != framework::MinimapMarker::Kind::Target || !marker->Shown()) continue;
        engine::SceneObject& target = marker->Object();
        const bool seen = pilot.Sees(rig, target, target.transform.Position());
        // One in view beats one behind a wall; then the nearest.
        const float score = Horizontal(me, target.transform.Position()) + (seen ? 0.0f : 1000.0f);
        if (score < bestScore) {
            bestScore = score;
            best = &target;
            visible = seen;
        }
    }
    return best;
}

bool AutoplayDemolition::Act(AutoplayPilot& pilot, float nearestEnemy) {
    AutoplayPilot::Rig rig;
    engine::Input* input = pilot.GetWorld().System<engine::Input>();
    if (!input || !pilot.FindRig(rig)) return false;
    bool visible = false;
    engine::SceneObject* target = Choose(pilot, visible);
    if (!target) return false;
    const glm::vec3 me = rig.player->transform.Position();
    const glm::vec3 middle = target->transform.Position();
    const float distance = Horizontal(me, middle);
    // A target in reach is shot at once; walking to one waits until the fight is over.
    const bool inReach = visible && distance <= engageRange;
    if (!inReach && std::isfinite(nearestEnemy)) return false;
    if (target_.Get() != target && pilot.report)
        pilot.report("bot: going for the target " + target->Name());
    target_ = target;
    const double now = pilot.Time().GameTime();

    if (!inReach) {
        input->SetButton("Fire", false);
        pilot.triggerDown_ = false;
        pilot.Walk(rig, *target);
        return true;
    }

    float yawError = 0.0f, pitchError = 0.0f;
    framework::WeaponHandler* grenade =
        rig.weapons->HandlerAt(framework::PlayerWeaponSet::kGrenade);
    const bool throwing = grenade && grenade->ammo > 0 && distance >= throwMin &&
                          distance <= throwMax && now - lastThrow_ >= throwEvery &&
                          !rig.weapons->offhandThrowActive && !rig.weapons->switching;
    bool pull = false;
    if (throwing) {
        const glm::vec3 eye = rig.camera->transform.Position();
        const float reach = std::max(1.0f, distance - kLandShort);
        const float drop = eye.y - (middle.y - kTargetMiddle);
        const float pitch = ThrowPitch(reach, drop, grenade->throwSpeed, grenade->throwLift);
        glm::vec3 flat = middle - eye;
        flat.y = 0.0f;
        const glm::vec3 aim = eye + glm::normalize(flat) * 10.0f +
                              glm::vec3(0.0f, 10.0f * std::tan(glm::radians(pitch)), 0.0f);
        pilot.Aim(rig, aim, yawError, pitchError);
        if (std::abs(yawError) < kAimedWithin && std::abs(pitchError) < kAimedWithin) {
            pilot.Press("ThrowGrenade");
            lastThrow_ = now;
            if (pilot.report) pilot.report("bot: grenade thrown at the target " + target->Name());
        }
    }
    // Too near, it backs away before it fires; backed into a corner for a while, it fires.
    const bool tooClose = distance < standOff;
    if (!tooClose) {
        backingSince_ = -1.0;
    } else if (backingSince_ < 0.0) {
        backingSince_ = now;
    }
    const bool cornered = tooClose && now - backingSince_ > 3.0;
    if (!throwing) {
        pilot.Aim(rig, middle, yawError, pitchError);
        framework::WeaponHandler* gun = rig.weapons->CurrentWeaponHandler();
        const bool onTarget =
            std::abs(yawError) < pilot.fireWithin && std::abs(pitchError) < pilot.fireWithin * 1.5f;
        // Inside the blast it holds its fire: a target may go up with the next round.
        pull = gun && gun->kind == framework::WeaponHandler::Kind::Gun && onTarget &&
               (!tooClose || cornered) && (gun->automatic || !pilot.triggerDown_);
    }
    input->SetButton("Fire", pull);
    pilot.triggerDown_ = pull;
    input->SetAxis("Horizontal", 0.0f);
    input->SetAxis("Vertical", tooClose && !cornered ? -1.0f : 0.0f);
    pilot.Progressed(now, me);
    return true;
}

}  // namespace app
