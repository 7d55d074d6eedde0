/*
 * Each frame this measures the distance to the tagged player and, once in reach, adds spare rounds
 * to the player's guns and destroys the pickup. A positive lifetime also schedules a removal at
 * the start.
 */
#include "framework/weapons/AmmoPickup.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/player/PlayerVitals.h"
#include "framework/weapons/PlayerWeaponSet.h"
#include "framework/weapons/WeaponHandler.h"

namespace framework {

namespace {

constexpr float kReachAbove = 2.0f;  // metres: a pickup on a roof is not under the feet

}  // namespace

void AmmoPickup::Start() {
    player_ = GetWorld().FindWithTag("Player");
    if (lifetime > 0.0f) GetWorld().Destroy(&Object(), lifetime);
}

void AmmoPickup::Update() {
    engine::SceneObject* player = player_.Get();
    if (taken_ || !player || !player->ActiveInHierarchy()) return;
    const glm::vec3 d = player->transform.Position() - GetTransform().Position();
    // Squares are compared, so no root is needed: with radius 1.5, ground offsets of 1 and 1 give
    // 2 against 2.25 and count.
    if (d.x * d.x + d.z * d.z <= radius * radius && std::abs(d.y) <= kReachAbove) Take(*player);
}

void AmmoPickup::Take(engine::SceneObject& player) {
    if (taken_) return;
    taken_ = true;
    auto* vitals = player.GetComponent<PlayerVitals>();
    engine::SceneObject* holder = vitals ? vitals->weaponObj.Get() : nullptr;
    if (auto* weapons = holder ? holder->GetComponent<PlayerWeaponSet>() : nullptr) {
        for (int i = 0; i < PlayerWeaponSet::kWeaponCount; ++i) {
            WeaponHandler* gun = weapons->HandlerAt(i);
            // A slot can be null, not a gun, or a gun not yet owned. With 30 bullets per clip, two
            // magazines add 60.
            if (gun && gun->kind == WeaponHandler::Kind::Gun && gun->haveWeapon)
                gun->ammo += gun->bulletsPerClip * magazines;
        }
    }
    GetWorld().Destroy(&Object());
}

}  // namespace framework
