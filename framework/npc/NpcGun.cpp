/*
 * Turns an aim point into a spawned bullet: checks the magazine, scatters the direction, then
 * triggers flash, sound and the roster noise. Reloading has no tick of its own; BeginReload stores
 * an end time, and Ammo and Reloading compare it with game time, so the refill shows at once and
 * is written back at the next shot or reload.
 */
#include "framework/npc/NpcGun.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/npc/EnemyBullet.h"
#include "framework/npc/NpcRoster.h"
#include "framework/weapons/MuzzleFlash.h"

namespace framework {

void NpcGun::OnCreate() {
    ammo_ = magazineSize;
    // A source of its own at the muzzle, so a shot never cuts the owner's voice.
    engine::SceneObject& at = muzzle ? *muzzle.Get() : Object();
    auto& source = at.AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.spatialBlend = 1.0f;
    source.minDistance = 2.0f;
    source.maxDistance = 90.0f;
    source.dopplerLevel = 0.0f;
    source_ = &source;
    EnemyBullet::Reserve(GetWorld(), kBulletsKept);
}

glm::vec3 NpcGun::MuzzlePosition() const {
    const engine::SceneObject* m = muzzle.Get();
    return m ? m->transform.Position() : GetTransform().Position();
}

glm::vec3 NpcGun::Scatter(glm::vec3 direction, float errorDegrees, float u, float v) {
    const glm::vec3 forward = glm::normalize(direction);
    if (!(errorDegrees > 0.0f)) return forward;
    // An up vector nearly parallel to forward would give a cross product near zero that cannot be
    // normalised, so steep aims use the x axis.
    const glm::vec3 helper =
        std::abs(forward.y) < 0.99f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 right = glm::normalize(glm::cross(helper, forward));
    const glm::vec3 up = glm::cross(forward, right);
    // Uniform over the disc the cone cuts at unit distance.
    const float radius = std::tan(glm::radians(errorDegrees)) * std::sqrt(u);
    // The square root spreads points evenly by area: u = 0.25 gives half the full radius, so a
    // quarter of the rounds fall in the inner quarter of the disc.
    const float angle = 6.2831853f * v;
    return glm::normalize(forward + right * (radius * std::cos(angle)) +
                          up * (radius * std::sin(angle)));
}

bool NpcGun::FireAt(glm::vec3 aimPoint) {
    return FireAt(aimPoint, aimError);
}

bool NpcGun::FireAt(glm::vec3 aimPoint, float errorDegrees) {
    if (Reloading() || (magazineSize > 0 && Ammo() <= 0)) return false;
    // Stores a finished refill before its end time is cleared; in the other order Ammo() would
    // fall back to the old count.
    ammo_ = Ammo();
    reloadDoneAt_ = -1.0;
    const glm::vec3 origin = MuzzlePosition();
    const glm::vec3 toAim = aimPoint - origin;
    if (glm::length(toAim) < 1e-4f) return false;
    if (magazineSize > 0) --ammo_;
    ++shotsFired_;
    engine::World& world = GetWorld();
    const float u = Rand().Value(), v = Rand().Value();
    engine::SceneObject* shooter = owner ? owner.Get() : &Object().Root();
    EnemyBullet::Spawn(world, origin, Scatter(toAim, errorDegrees, u, v), bullet, shooter);

    if (MuzzleFlash* f = flash.Get()) f->Flash();
    // The lookup runs once, found or not, so a later change of shotClip has no effect.
    if (!clipLooked_) {
        clipLooked_ = true;
        if (auto* audio = world.System<engine::AudioSystem>())
            clip_ = audio->Clips().Find(shotClip);
    }
    if (clip_ && source_) source_->PlayOneShot(clip_, shotVolume);
    if (!silenced) {
        if (NpcRoster* roster = NpcRoster::Find(world))
            roster->ReportNoise(origin, noiseRange, false);
    }
    return true;
}

int NpcGun::Ammo() const {
    // With reloadTime 2.2, a reload begun at 10.0 reports the old count until 12.2 and a full
    // magazine from then on.
    return reloadDoneAt_ >= 0.0 && Time().GameTime() >= reloadDoneAt_ ? magazineSize : ammo_;
}

bool NpcGun::Reloading() const {
    return reloadDoneAt_ >= 0.0 && Time().GameTime() < reloadDoneAt_;
}

void NpcGun::BeginReload() {
    if (magazineSize <= 0 || Reloading()) return;
    ammo_ = Ammo();
    reloadDoneAt_ = Time().GameTime() + reloadTime;
}

}  // namespace framework
