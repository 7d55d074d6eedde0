/*
 * Picks one enemy per frame and turns it into three outputs: a look scale, a look turn and a fire
 * flag. LateUpdate scans the roster from the gun's aim origin, keeps the visible candidate with
 * the smallest angle to the aim direction, and compares its yaw and pitch with those stored a
 * frame earlier to get the turn. With no target it runs LetGo instead, so the look and input
 * components keep no stale values. target_ and lastAngles_ belong together: the angles are used
 * only while target_ still names the same agent.
 */
#include "framework/npc/AimAssist.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/npc/NpcAgent.h"
#include "framework/npc/NpcRoster.h"
#include "framework/player/LookController.h"
#include "framework/player/PlayerInput.h"
#include "framework/weapons/PlayerWeaponSet.h"
#include "framework/weapons/WeaponHandler.h"

namespace framework {

namespace {

// Yaw runs from +Z toward +X, pitch upward from the horizontal. Only ratios count, so d need not
// be unit length: (1, 0, 1) gives yaw 45, pitch 0.
glm::vec2 YawPitch(glm::vec3 d) {
    return {glm::degrees(std::atan2(d.x, d.z)),
            glm::degrees(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)))};
}

float Wrap(float degrees) {
    // Takes the shortest way round: a yaw going from 179 to -179 differs by -358, which becomes 2.
    return std::remainder(degrees, 360.0f);
}

bool Within(const engine::SceneObject* hit, const engine::SceneObject& agent) {
    // The ray may strike a collider on a child of the agent, so the parents are searched too.
    for (const engine::SceneObject* o = hit; o; o = o->Parent())
        if (o == &agent) return true;
    return false;
}

struct Strength {
    float slow;    // share of the turn taken away
    float follow;  // share of the target's motion followed
};

Strength For(AimAssist::Level level) {
    switch (level) {
        case AimAssist::Level::Low:
            return {0.35f, 0.3f};
        case AimAssist::Level::High:
            return {0.55f, 0.5f};
        default:
            return {0.0f, 0.0f};
    }
}

}  // namespace

void AimAssist::Start() {
    if (!look) look = Object().GetComponent<LookController>();
    if (!input) input = GetWorld().FindObjectOfType<PlayerInput>();
    // The rig may have left the player's hierarchy already (a detached camera root).
    if (!weapons) weapons = GetWorld().FindObjectOfType<PlayerWeaponSet>();
}

void AimAssist::OnDisable() {
    // LateUpdate no longer runs once disabled, so the last slowdown or held trigger would
    // otherwise stay in force.
    LetGo();
}

void AimAssist::LetGo() {
    target_ = nullptr;
    if (LookController* l = look.Get()) {
        l->assistScale = 1.0f;
        l->assistTurn = glm::vec2(0.0f);
    }
    if (PlayerInput* in = input.Get()) in->autoFire = false;
}

void AimAssist::LateUpdate() {
    PlayerWeaponSet* set = weapons.Get();
    WeaponHandler* gun = set ? set->CurrentWeaponHandler() : nullptr;
    auto* physics = GetWorld().System<engine::PhysicsWorld>();
    auto* roster = GetWorld().FindObjectOfType<NpcRoster>();
    // Level Off alone does not stop the search, because auto-fire needs a target as well.
    if ((level == Level::Off && !autoFire) || !gun || gun->kind != WeaponHandler::Kind::Gun ||
        !physics || !roster || Time().DeltaTime() <= 0.0f) {
        LetGo();
        return;
    }

    // The agent nearest the crosshair, by angle, within its cone, range and sight.
    const glm::vec3 eye = gun->AimOrigin();
    const glm::vec3 forward = gun->AimForward();
    NpcAgent* best = nullptr;
    float bestAngle = 180.0f;
    bool onBody = false;
    roster->ForEachNear(eye, gun->range, [&](NpcAgent& agent) {
        if (agent.captive || !NpcRoster::AreEnemies(kPlayerFaction, agent.factionNum)) return;
        const glm::vec3 to = agent.AimPoint() - eye;
        const float distance = glm::length(to);
        if (distance < 1e-3f || distance > gun->range) return;
        const float angle =
            glm::degrees(std::acos(std::clamp(glm::dot(to / distance, forward), -1.0f, 1.0f)));
        const float body = glm::degrees(std::atan(kBodyRadius / distance));
        // At 10 m the body spans about 2.6 degrees and the cone 5.2; at 50 m twice the body is
        // only about 1, so the minimum of 2 applies. Testing the angle first spares a ray for
        // agents that cannot win.
        if (angle > std::max(kMinConeDegrees, body * kConeFactor) || angle >= bestAngle) return;
        const auto hit = physics->Raycast(eye, to / distance, distance + kBodyRadius, gun->hitMask,
                                          engine::QueryTriggers::Ignore);
        if (!hit || !Within(hit->object, agent.Object())) return;  // behind cover
        best = &agent;
        bestAngle = angle;
        onBody = angle <= body;
    });

    if (!best) {
        LetGo();
        return;
    }
    const glm::vec2 angles = YawPitch(best->AimPoint() - eye);
    glm::vec2 follow(0.0f);
    // On a new target the stored angles belong to another agent, and their difference would be a
    // false movement.
    if (target_.Get() == best) {
        const Strength s = For(level);
        const glm::vec2 moved{Wrap(angles.x - lastAngles_.x), angles.y - lastAngles_.y};
        // On High, a move of 4 degrees gives 2, cut to 1.5.
        follow = glm::clamp(moved * s.follow, -kMaxFollowDegrees, kMaxFollowDegrees);
    }
    target_ = best;
    lastAngles_ = angles;
    if (LookController* l = look.Get()) {
        // With the level Off and only auto-fire on, the strengths are zero, so the scale is 1 and
        // the turn nothing.
        l->assistScale = 1.0f - For(level).slow;
        l->assistTurn = follow;
    }
    if (PlayerInput* in = input.Get()) in->autoFire = autoFire && onBody;
}

}  // namespace framework
