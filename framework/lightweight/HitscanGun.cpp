/*
 * Drives one gun from per-frame input: Update eases the model and the camera's field of view, then
 * passes button presses to the throw, melee, reload and fire paths. Fire spends a round and leaves
 * the ray to Shoot, while reloads and throws run as routines whose flags, `reloading` and
 * `throwing`, block firing until they end. The GunSelector above it holds the grenade count, the
 * throw gap and the switch flag, and its messages lower and raise the gun.
 */
#include "framework/lightweight/HitscanGun.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "framework/lightweight/GrenadeThrower.h"
#include "framework/lightweight/GunSelector.h"
#include "framework/player/LookController.h"
#include "framework/weapons/MuzzleFlash.h"
#include "framework/weapons/WeaponHit.h"

namespace framework {

void HitscanGun::OnCreate() {
    On("doRetract", &HitscanGun::Retract);
    On("doNormal", &HitscanGun::Draw);
    selector_ = Object().GetComponentInParent<GunSelector>();
    look_ = Object().GetComponentInParent<LookController>();
    audio_ = Object().GetComponent<engine::AudioSource>();  // the template's; none: silent
    // The kick and the lowering are offsets from this rest position, so it is taken once, before
    // Update first moves the model.
    if (model) modelRest_ = model->transform.LocalPosition();
}

void HitscanGun::OnDisable() {
    // Rounds move at the end of ReloadRoutine, so a reload cut short here leaves both counts as
    // they were.
    if (reloading) StopRoutine("Reload");
    reloading = false;
    // Put away mid-throw: the routine stops here, the thrower must not stay out.
    if (throwing && grenadeThrower) grenadeThrower->SetActive(false);
    throwing = false;
}

void HitscanGun::Retract() {
    lowered = true;
}

void HitscanGun::Draw() {
    lowered = false;
    // A count of 0 or more also marks this weapon as one that shows ammunition.
    if (GunSelector* set = selector_.Get()) set->InitializeCurrentWeaponAmmo(bulletsLeft);
}

bool HitscanGun::CanFire() const {
    const GunSelector* set = selector_.Get();
    // The gap is the inverse of the rate: 8 shots per second allow one every 0.125 s of game time.
    return !reloading && !lowered && !throwing && bulletsLeft > 0 && !(set && set->switching) &&
           Time().GameTime() >= lastShotTime + 1.0 / fireRate;
}

void HitscanGun::Update() {
    const float dt = Time().DeltaTime();
    if (dt <= 0.0f) return;
    GunSelector* set = selector_.Get();
    if (set) {
        set->currentAmmo = bulletsLeft;
        set->spareAmmo = ammo;
    }
    if (engine::SceneObject* m = model.Get()) {
        // The kick fades by a share of itself each frame: at 60 frames a second 14/60 is about
        // 0.23, so 0.04 falls to about 0.031. Capping the share at 1 keeps a long frame from
        // overshooting; the lowering below uses the same easing.
        kick_ = std::max(0.0f, kick_ - kick_ * std::min(1.0f, 14.0f * dt));
        const float wantedLower = lowered || throwing ? lowerDistance : 0.0f;
        lower_ += (wantedLower - lower_) * std::min(1.0f, 12.0f * dt);
        m->transform.SetLocalPosition(modelRest_ + glm::vec3(0.0f, -lower_, -kick_));
    }
    const engine::Input* input = GetWorld().System<engine::Input>();
    if (!input) return;
    auto held = [&](const char* name) { return input->HasButton(name) && input->GetButton(name); };
    auto down = [&](const char* name) {
        return input->HasButton(name) && input->GetButtonDown(name);
    };
    // Called before the early returns below, so the view still eases back to normal while the gun
    // is lowered or a switch runs.
    Zoom(held("Aim") && !reloading && !lowered && !throwing, dt);
    if (lowered || (set && set->switching)) return;

    // The gap is kept in the selector, so weapons sharing it cannot throw in quick turn. The count
    // is not lowered here; the thrower does that when the grenade leaves the hand.
    if (set && held("ThrowGrenade") && !throwing && set->grenades >= 1 &&
        Time().TimeSinceLevelLoad() > set->lastGrenadeTime + 1.0) {
        set->lastGrenadeTime = Time().TimeSinceLevelLoad();
        StartRoutine("Throw", ThrowRoutine());
    }
    if (throwing) return;
    if (down("Melee")) Melee();
    if (down("Reload")) Reload();
    if (automatic ? held("Fire1") : down("Fire1")) {
        if (bulletsLeft <= 0) {
            Reload();
        } else {
            Fire();
        }
    }
    // Reloads an empty magazine without a trigger pull, once 0.25 s have passed since the last
    // shot. Pulling the trigger on an empty magazine reloads at once, in the branch above.
    if (bulletsLeft <= 0 && ammo > 0 && !reloading && Time().GameTime() > lastShotTime + 0.25)
        Reload();
}

void HitscanGun::Zoom(bool aiming, float dt) {
    engine::Camera* camera = engine::Camera::Main(GetWorld());
    if (!camera) return;
    const float wanted = aiming && zoomFov > 0.0f ? zoomFov : normalFov;
    const float current = camera->FieldOfView();
    camera->SetFieldOfView(current + (wanted - current) * std::min(1.0f, zoomSpeed * dt));
    // With the defaults this is 45/65, about 0.69. Shoot takes a scale below 1 as aiming and uses
    // the tighter cone, so the change here also affects accuracy.
    if (LookController* l = look_.Get())
        l->zoomScale = aiming && zoomFov > 0.0f && normalFov > 0.0f ? zoomFov / normalFov : 1.0f;
}

void HitscanGun::Melee() {
    ++meleeCount;
    if (engine::SceneObject* striker = meleeObject.Get()) striker->SendMessage("melee");
}

bool HitscanGun::Fire() {
    // Past this test the shot counts as fired: the round, the recoil and the report to the
    // selector are spent even if the ray meets nothing.
    if (!CanFire()) return false;
    lastShotTime = Time().GameTime();
    --bulletsLeft;
    ++shotsFired;
    Shoot();
    if (MuzzleFlash* flash = muzzleFlash.Get()) flash->Flash();
    if (engine::AudioSource* source = audio_.Get()) {
        auto* audio = GetWorld().System<engine::AudioSystem>();
        if (auto clip =
                audio ? audio->Clips().Find(silenced ? "gunshot_silenced" : shotClip) : nullptr)
            source->PlayOneShot(clip, silenced ? 0.6f : 1.0f);
    }
    kick_ = kickBack;
    if (LookController* l = look_.Get())
        l->AddRecoil(recoilUp, Rand().Range(-recoilSide, recoilSide));
    if (GunSelector* set = selector_.Get()) set->ReportShot(silenced);
    return true;
}

void HitscanGun::Shoot() {
    auto* physics = GetWorld().System<engine::PhysicsWorld>();
    const engine::Camera* camera = engine::Camera::Main(GetWorld());
    if (!physics || !camera) return;
    const engine::Transform& eye = camera->GetTransform();
    const glm::vec3 forward = eye.Forward();
    glm::vec3 direction = forward;
    const float cone = look_ && look_->zoomScale < 1.0f ? zoomSpread : spread;
    // The square root evens out the spread over the disc; a plain random value would crowd shots
    // at the centre. With 1.2 degrees, a random value of 0.5 gives about 0.85 degrees.
    if (cone > 0.0f) {
        // Uniform over the cone's disc.
        const float angle = glm::radians(cone) * std::sqrt(Rand().Value());
        const float turn = Rand().Range(0.0f, 6.2831853f);
        // The tangent turns the angle into a sideways offset one metre ahead: 1.2 degrees is about
        // 0.021, or 2.1 cm per metre of distance.
        const float r = std::tan(angle);
        direction = glm::normalize(forward + eye.Right() * (r * std::cos(turn)) +
                                   eye.Up() * (r * std::sin(turn)));
    }
    physics->SyncTransforms();
    auto hit =
        physics->Raycast(eye.Position(), direction, range, hitMask, engine::QueryTriggers::Ignore);
    if (!hit || !hit->object) return;
    DamageInfo info;
    info.amount = damage;
    info.point = hit->point;
    info.direction = direction;
    info.origin = eye.Position();
    // The object holding the selector is named as the attacker rather than the gun; without a
    // selector it stays null.
    info.attacker = selector_ ? &selector_->Object() : nullptr;
    info.byPlayer = true;
    WeaponHit::Land(GetWorld(), *hit, info, direction * force, impactClip);
}

bool HitscanGun::Reload() {
    if (reloading || bulletsLeft >= bulletsPerClip || ammo <= 0) return false;
    StartRoutine("Reload", ReloadRoutine());
    return true;
}

engine::Routine HitscanGun::ReloadRoutine() {
    reloading = true;
    co_await engine::Wait::Seconds(reloadTime);
    // Worked out after the wait from the counts as they are then. With 10 of 30 loaded and 15
    // spare, 15 move, leaving 25 loaded and none spare.
    const int moved = std::min(ammo, bulletsPerClip - bulletsLeft);
    bulletsLeft += moved;
    ammo -= moved;
    reloading = false;
}

engine::Routine HitscanGun::ThrowRoutine() {
    throwing = true;
    // The flag spans the whole sequence, so the model stays lowered until the thrower is put away.
    // With no thrower, Throw ends at once and the flag clears again.
    co_await GrenadeThrower::Throw(grenadeThrower);
    throwing = false;
}

}  // namespace framework
