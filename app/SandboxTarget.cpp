/*
 * Counts damage until the hit points run out, then runs one of two routines that put the target
 * out of action, wait and restore it. `down_` is the gate they share: TakeDamage sets it before
 * starting the routine and ignores damage until the routine clears it as it finishes. `hits` and
 * `downs` are not reset on a respawn.
 */
#include "app/SandboxTarget.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/services/CameraShake.h"
#include "framework/services/ExplosionEffects.h"
#include "framework/weapons/Grenade.h"

namespace app {

void SandboxTarget::Start() {
    // Own materials, so one target's flash does not light the others.
    for (auto* r : Object().GetComponentsInChildren<engine::MeshRenderer>()) {
        // The copies must be in place before SetColor runs, or the colour would be written into a
        // material that other objects may share.
        if (r->GetMaterial()) r->SetMaterial(std::make_shared<engine::Material>(*r->GetMaterial()));
    }
    SetColor(color);
}

void SandboxTarget::SetColor(glm::vec4 c) {
    for (auto* r : Object().GetComponentsInChildren<engine::MeshRenderer>()) {
        if (r->GetMaterial()) r->GetMaterial()->SetColor(c);
    }
}

void SandboxTarget::TakeDamage(const framework::DamageInfo& info) {
    // Damage to a target that is down is dropped whole and does not count in `hits`.
    if (down_ || !IsActiveAndEnabled()) return;
    ++hits;
    hitPoints -= info.amount;
    if (hitPoints > 0.0f) {
        StartRoutine("Flash", Flash());
        return;
    }
    down_ = true;
    ++downs;
    // A flash still waiting would put the full colour back over the dark one that Topple sets.
    StopRoutine("Flash");
    engine::Log::Info("sandbox: {} down", Object().Name());
    StartRoutine(explosive ? BlowUp() : Topple());
}

engine::Routine SandboxTarget::Flash() {
    SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    co_await engine::Wait::Seconds(0.06);
    SetColor(color);
}

engine::Routine SandboxTarget::Topple() {
    SetColor(color * glm::vec4(0.35f, 0.35f, 0.35f, 1.0f));
    engine::Transform& t = GetTransform();
    // Each frame's rotation is worked out from this saved one, so no error builds up and the
    // target stands up exactly as it was.
    const glm::quat upright = t.Rotation();
    // Falls back over a third of a second, about its base.
    for (float a = 0.0f; a < 1.0f; a += Time().DeltaTime() / 0.3f) {
        // Squaring `a` makes the fall start slowly and speed up: halfway through the time the tilt
        // is 21.25 of the 85 degrees.
        t.SetRotation(upright * engine::Transform::FromEuler({-85.0f * a * a, 0.0f, 0.0f}));
        co_await engine::Wait::NextFrame();
    }
    // The loop ends on whatever frame passes 1, so the full tilt is set once more exactly.
    t.SetRotation(upright * engine::Transform::FromEuler({-85.0f, 0.0f, 0.0f}));
    co_await engine::Wait::Seconds(respawnTime);
    t.SetRotation(upright);
    hitPoints = maxHitPoints;
    down_ = false;
    SetColor(color);
}

engine::Routine SandboxTarget::BlowUp() {
    engine::World& world = GetWorld();
    const glm::vec3 centre = GetTransform().Position() + glm::vec3(0.0f, 0.5f, 0.0f);
    // Only the renderers and colliders are switched off; the object itself stays active while this
    // routine waits to bring it back.
    for (auto* r : Object().GetComponentsInChildren<engine::MeshRenderer>()) r->SetEnabled(false);
    for (auto* c : Object().GetComponentsInChildren<engine::Collider>()) c->SetEnabled(false);
    framework::ExplosionEffects::Play(world, centre, 1.2f);
    framework::CameraShake::SetAmount(world, 0.8f);
    // `down_` is already true, so TakeDamage would ignore this blast if it reached the target that
    // set it off.
    framework::Grenade::Blast(world, centre, 6.0f, 150.0f, 10.0f, engine::Layers::kAll, nullptr,
                              true, &Object());
    // Twice the wait of a toppled dummy, 8 seconds with the default respawn time.
    co_await engine::Wait::Seconds(respawnTime * 2.0);
    for (auto* r : Object().GetComponentsInChildren<engine::MeshRenderer>()) r->SetEnabled(true);
    for (auto* c : Object().GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(true);
    hitPoints = maxHitPoints;
    down_ = false;
}

}  // namespace app
