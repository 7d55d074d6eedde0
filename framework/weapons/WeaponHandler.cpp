/*
 * Carries a weapon from trigger to impact. Update poses the model and then, for the current
 * weapon, turns input into Fire and Reload calls. Fire passes through CanFire, spends a round and
 * either casts one ray per pellet, with damage landing through WeaponHit, or launches a grenade. A
 * reload runs as a routine that moves the rounds only at its end, and `reloading` blocks firing
 * until then. Zoom, switch state and input come from the PlayerWeaponSet found in Start; without
 * one the weapon counts as current but gets no input, so Fire has to be called directly.
 */
#include "framework/weapons/WeaponHandler.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "framework/damage/DamageReceiver.h"
#include "framework/player/LookController.h"
#include "framework/player/PlayerInput.h"
#include "framework/player/PlayerVitals.h"
#include "framework/weapons/Grenade.h"
#include "framework/weapons/MuzzleFlash.h"
#include "framework/weapons/PlayerWeaponSet.h"
#include "framework/weapons/WeaponHit.h"

namespace framework {

namespace {

// Gives null for a missing audio system or an empty name, so callers test the clip before playing
// it.
engine::AudioClipPtr Clip(engine::World& world, const std::string& name) {
    auto* audio = world.System<engine::AudioSystem>();
    return audio && !name.empty() ? audio->Clips().Find(name) : nullptr;
}

}  // namespace

void WeaponHandler::Start() {
    set_ = Object().GetComponentInParent<PlayerWeaponSet>();
    audio_ = Object().GetComponent<engine::AudioSource>();
    if (!audio_) {
        auto& source = Object().AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        audio_ = &source;
    }
    // The rest pose is taken once and Update builds every frame's pose from it, so offsets never
    // pile up. A position set on the model elsewhere later is overwritten.
    if (model) {
        modelRest_ = model->transform.LocalPosition();
        modelRestRotation_ = model->transform.LocalRotation();
    }
}

float WeaponHandler::ReloadProgress() const {
    if (!reloading || reloadTime <= 0.0f) return 0.0f;
    return std::clamp(static_cast<float>((Time().GameTime() - reloadStartTime) / reloadTime), 0.0f,
                      1.0f);
}

WeaponHandler::ReloadPose WeaponHandler::ReloadPoseAt(float t) {
    // Down and over on its side, muzzle up, over the first fifth; the new magazine goes home
    // with a knock at 60%; back up over the last fifth.
    auto smooth = [](float a, float b, float x) {
        // Eases from 0 at a to 1 at b with no jerk at either end, and holds those values outside
        // the range.
        const float u = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
        return u * u * (3.0f - 2.0f * u);
    };
    // Both ends give the exact rest pose, and 0 is also what ReloadProgress returns when no reload
    // is running.
    if (t <= 0.0f || t >= 1.0f) return {};
    // Rises over the first fifth, stays at 1 and falls over the last. At t = 0.1 it is 0.5, so the
    // gun is 3.5 cm down and rolled 19 degrees.
    const float in = smooth(0.0f, 0.2f, t) * (1.0f - smooth(0.8f, 1.0f, t));
    // A narrow bump that peaks at t = 0.6 and is down to about 0.37 at 0.64, which is 0.06 s later
    // in a 1.5 s reload.
    const float knock = std::exp(-((t - 0.6f) / 0.04f) * ((t - 0.6f) / 0.04f));
    ReloadPose pose;
    pose.offset = glm::vec3(-0.03f * in, -0.07f * in + 0.015f * knock, -0.02f * in);
    pose.tilt = glm::vec3(-22.0f * in + 5.0f * knock, 8.0f * in, 38.0f * in);
    return pose;
}

bool WeaponHandler::IsCurrent() const {
    const PlayerWeaponSet* set = set_.Get();
    return !set || set->CurrentWeaponHandler() == this;
}

glm::vec3 WeaponHandler::AimOrigin() const {
    if (const engine::SceneObject* aim = aimPoint.Get()) return aim->transform.Position();
    if (const engine::Camera* camera = engine::Camera::Main(GetWorld()))
        return camera->GetTransform().Position();
    return GetTransform().Position();
}

glm::vec3 WeaponHandler::AimForward() const {
    if (const engine::SceneObject* aim = aimPoint.Get()) return aim->transform.Forward();
    if (const engine::Camera* camera = engine::Camera::Main(GetWorld()))
        return camera->GetTransform().Forward();
    return GetTransform().Forward();
}

bool WeaponHandler::CanFire() const {
    const double now = Time().GameTime();
    if (kind == Kind::Unarmed || reloading) return false;
    if (kind == Kind::Grenade ? ammo <= 0 : (!haveWeapon || bulletsLeft <= 0)) return false;
    // A fireRate of 4 leaves 0.25 s between shots; zero or less sets no limit.
    if (fireRate > 0.0f && now < lastShotTime + 1.0 / fireRate) return false;
    if (const PlayerWeaponSet* set = set_.Get()) {
        if (set->switching || set->offhandThrowActive) return false;
        // Measured from the start of the switch, not its end, so a readyTime below switchTime adds
        // no wait.
        if (now < set->lastSwitchTime + readyTime) return false;
    }
    return true;
}

void WeaponHandler::Update() {
    const float dt = Time().DeltaTime();
    PlayerWeaponSet* set = set_.Get();
    // Runs for weapons that are not current too: during a switch the outgoing one has already lost
    // that status but must still be seen dropping. The kick loses a share of itself plus a small
    // fixed amount, so it reaches zero instead of creeping towards it.
    if (dt > 0.0f && model) {
        // The gun jolts back on a shot and settles; it drops out of view while switching
        // and comes to the middle of the screen to aim.
        modelKick_ =
            std::max(0.0f, modelKick_ - modelKick_ * std::min(1.0f, 14.0f * dt) - 0.02f * dt);
        // zoomed belongs to the whole set, so IsCurrent keeps other weapons' models out of the
        // aiming position.
        const bool aiming = set && set->zoomed && IsCurrent();
        aimBlend_ += ((aiming ? 1.0f : 0.0f) - aimBlend_) * std::min(1.0f, 14.0f * dt);
        const glm::vec3 aimPos(0.0f, modelRest_.y * 0.6f, modelRest_.z * 0.9f);
        glm::vec3 p = modelRest_ + (aimPos - modelRest_) * aimBlend_;
        p.z -= modelKick_;
        glm::vec3 tilt(0.0f);  // degrees: x muzzle down, z rolled to the left
        if (set) {
            const float lowered = set->LowerAmount();
            // Scaled by the full drop, so the tilt is 35 degrees at the lowest point whatever
            // lowerDistance is; 0.12 m of 0.3 gives 14 degrees.
            p.y -= lowered;
            // Dropping out of view (and coming back) muzzle first.
            if (set->lowerDistance > 0.0f) tilt.x += 35.0f * lowered / set->lowerDistance;
        }
        const ReloadPose reload = ReloadPoseAt(ReloadProgress());
        p += reload.offset;
        tilt += reload.tilt;
        model->transform.SetLocalPosition(p);
        // The tilt stands on the right of the product, so it turns the model about its own axes
        // before the rest rotation applies.
        model->transform.SetLocalRotation(modelRestRotation_ * engine::Transform::FromEuler(tilt));
    }
    if (!IsCurrent() || kind == Kind::Unarmed) return;
    PlayerInput* input = set ? set->input.Get() : nullptr;
    if (!input) return;
    input->Refresh();

    const double now = Time().GameTime();
    // Comparing with last frame's state finds the press and the release, so each time is stamped
    // once per pull and not on every held frame.
    if (input->fireHeld && !wasHeld_) shotStartTime = now;
    if (!input->fireHeld && wasHeld_) releaseTimer = now;
    wasHeld_ = input->fireHeld;

    if (kind == Kind::Gun) {
        if (input->reloadPressed) Reload();
        const bool trigger = automatic ? input->fireHeld : input->firePressed;
        if (trigger) {
            if (bulletsLeft <= 0) {
                // Safe to call on every held frame, as Reload refuses while one is running or no
                // spare rounds are left.
                Reload();
            } else {
                Fire();
            }
        }
        // An emptied magazine reloads by itself once the trigger is let go or held on.
        if (bulletsLeft <= 0 && ammo > 0 && !reloading && now > lastShotTime + 0.25) Reload();
    } else if (kind == Kind::Grenade && input->firePressed) {
        Fire();
    }
}

// A stopped routine never reaches the line that clears `reloading`, so it is cleared here or the
// weapon could not fire again. No rounds are lost, since they move only after the wait; the next
// reload starts from the beginning.
void WeaponHandler::OnDisable() {
    if (reloading) {
        StopRoutine("Reload");
        reloading = false;
    }
    // A trigger still held when the weapon comes back then counts as a new pull.
    wasHeld_ = false;
}

bool WeaponHandler::Fire() {
    if (!CanFire()) return false;
    lastShotTime = Time().GameTime();
    ++shotsFired;
    if (kind == Kind::Grenade) {
        // Reported before the grenade is launched, the same order as in the off-hand throw.
        if (PlayerWeaponSet* set = set_.Get()) set->ReportGrenadeThrow();
        ThrowGrenade();
        --ammo;
        return true;
    }
    --bulletsLeft;
    ShootRays();
    if (MuzzleFlash* flash = muzzleFlash.Get()) flash->Flash();
    PlayShotSound();
    EjectCase();
    // Set, not added, so rapid fire never pushes the model back further than kickBack.
    modelKick_ = kickBack;
    if (auto* input = GetWorld().System<engine::Input>()) input->Rumble(0.25f, 0.05f);
    if (PlayerWeaponSet* set = set_.Get(); set && set->look) {
        // Aiming halves the recoil: 1.2 degrees up becomes 0.6, and the sideways kick shrinks
        // alike.
        const float aimShare = set->zoomed ? 0.5f : 1.0f;
        set->look->AddRecoil(recoilUp * aimShare, Rand().Range(-recoilSide, recoilSide) * aimShare);
    }
    return true;
}

bool WeaponHandler::Reload() {
    if (kind != Kind::Gun || !haveWeapon || reloading || bulletsLeft >= bulletsPerClip || ammo <= 0)
        return false;
    StartRoutine("Reload", ReloadRoutine());
    return true;
}

engine::Routine WeaponHandler::ReloadRoutine() {
    reloading = true;
    reloadStartTime = Time().GameTime();
    co_await engine::Wait::Seconds(reloadTime);
    // Worked out after the wait, from the counts as they are then. With 3 of 12 rounds left and 5
    // spare, 5 move: the magazine holds 8 and ammo is 0. Rounds already in the magazine are kept.
    const int moved = std::min(ammo, bulletsPerClip - bulletsLeft);
    bulletsLeft += moved;
    ammo -= moved;
    reloading = false;
    if (audio_) {
        if (auto clip = Clip(GetWorld(), "ui_click")) audio_->PlayOneShot(clip, 0.6f);
    }
}

std::optional<engine::RaycastHit> WeaponHandler::CastShot(glm::vec3 direction) const {
    auto* physics = GetWorld().System<engine::PhysicsWorld>();
    if (!physics) return std::nullopt;
    return physics->Raycast(AimOrigin(), direction, range, hitMask, engine::QueryTriggers::Ignore);
}

void WeaponHandler::ShootRays() {
    const glm::vec3 forward = AimForward();
    glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), forward);
    // Looking straight up or down makes the cross product vanish, and normalizing it would give
    // invalid numbers; the x axis is at right angles to the view there and serves instead.
    right = glm::length(right) > 1e-4f ? glm::normalize(right) : glm::vec3(1, 0, 0);
    const glm::vec3 up = glm::cross(forward, right);
    const float cone = (set_ && set_->zoomed) ? zoomSpread : spread;
    // At least one ray goes out, even with pellets at 0.
    for (int i = 0; i < std::max(1, pellets); ++i) {
        glm::vec3 direction = forward;
        // The square root evens out the disc: a draw of 0.25 gives half the cone angle, so a
        // quarter of the rays fall in the inner half, which has a quarter of the area. At 1 degree
        // the edge lies about 2.6 m off centre at 150 m.
        if (cone > 0.0f) {
            // Uniform over the cone's disc, so the spread reads as a circle of hits.
            const float angle = glm::radians(cone) * std::sqrt(Rand().Value());
            const float turn = Rand().Range(0.0f, 6.2831853f);
            const float r = std::tan(angle);
            direction =
                glm::normalize(forward + right * (r * std::cos(turn)) + up * (r * std::sin(turn)));
        }
        if (auto hit = CastShot(direction)) HitSomething(*hit, direction);
    }
}

void WeaponHandler::HitSomething(const engine::RaycastHit& hit, glm::vec3 direction) {
    if (!hit.object) return;
    engine::SceneObject* shooter = nullptr;
    // The attacker is the object that carries the vitals, not the weapon; it stays null without
    // them.
    if (PlayerWeaponSet* set = set_.Get(); set && set->vitals) shooter = &set->vitals->Object();
    DamageInfo info;
    info.amount = damage;
    info.point = hit.point;
    info.direction = direction;
    info.origin = AimOrigin();
    info.attacker = shooter;
    info.byPlayer = true;
    DamageOutcome outcome;
    // Points at a local, so it is good only until this method returns. Land has to run before the
    // outcome is read below.
    info.outcome = &outcome;
    WeaponHit::Land(GetWorld(), hit, info, direction * force, impactClip);
    if (PlayerWeaponSet* set = set_.Get(); set && outcome.hostile) set->NoteHit(outcome);
}

void WeaponHandler::PlayShotSound() {
    engine::AudioSource* source = audio_.Get();
    if (!source) return;
    // A silenced weapon ignores shotClip and plays quieter.
    if (auto clip = Clip(GetWorld(), silenced ? std::string("gunshot_silenced") : shotClip))
        source->PlayOneShot(clip, silenced ? 0.6f : 1.0f);
}

void WeaponHandler::EjectCase() {
    engine::ParticleEmitter* e = casings.Get();
    if (!e) return;
    // The floor it lands on: the player's feet (the weapon holder rides with the camera).
    const PlayerWeaponSet* set = set_.Get();
    const PlayerVitals* vitals = set ? set->vitals.Get() : nullptr;
    // Set again for each shot because the player moves between them. Without vitals the floor is
    // taken as 1.5 m below the emitter.
    e->floorHeight = vitals ? vitals->GetTransform().Position().y + 0.01f
                            : e->GetTransform().Position().y - 1.5f;
    e->Emit(1);
}

engine::SceneObject* WeaponHandler::ThrowGrenade() {
    const glm::vec3 forward = AimForward();
    // Starts 0.7 m ahead and a little below the eye, clear of the point the view is drawn from.
    const glm::vec3 start = AimOrigin() + forward * 0.7f + glm::vec3(0.0f, -0.15f, 0.0f);
    // set_ is filled in Start, so the search through the parents covers a throw made before that.
    PlayerWeaponSet* set = set_ ? set_.Get() : Object().GetComponentInParent<PlayerWeaponSet>();
    engine::SceneObject* thrower = set && set->vitals ? &set->vitals->Object() : nullptr;
    // The lift is added in world space: a level throw leaves at 16 m/s forward and 3 m/s up by
    // default.
    Grenade& grenade = Grenade::Launch(
        GetWorld(), start, forward * throwSpeed + glm::vec3(0.0f, throwLift, 0.0f), thrower);
    // Launch is not given the fuse or blast values, so they are copied onto the live grenade
    // straight after it.
    grenade.fuseTime = fuseTime;
    grenade.radius = blastRadius;
    grenade.damage = blastDamage;
    grenade.force = blastForce;
    return &grenade.Object();
}

}  // namespace framework
