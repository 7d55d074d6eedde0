#pragma once
// NpcGun: an NPC's weapon. Each Fire sends one EnemyBullet from the muzzle toward an aim
// point, thrown off by a random aim error inside a cone, shows the muzzle flash for a
// moment, plays the shot and, unless silenced, lets the agents around hear it (the
// roster's noises). It counts rounds in a magazine; a reload refills it `reloadTime` after
// it began, on game time (the shooter waits that long).
//
// Hooks: OnCreate (fills the magazine, makes its sound source, puts a few bullets in the
// world's pool). Talks to EnemyBullet,
// MuzzleFlash, NpcRoster and the AudioSystem's clips.
#include <glm/vec3.hpp>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "framework/npc/EnemyBullet.h"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

namespace framework {

class MuzzleFlash;

class NpcGun : public engine::Component {
public:
    EnemyBullet::Settings bullet;
    float aimError = 2.0f;  // degrees: the cone of FireAt(point)
    // Where rounds leave and the flash shows; the gun's own object when empty.
    engine::Handle<engine::SceneObject> muzzle;
    engine::Handle<MuzzleFlash> flash;  // optional
    std::string shotClip = "gunshot_rifle";
    float shotVolume = 0.9f;
    bool silenced = false;
    float noiseRange = 55.0f;    // metres the shot carries
    int magazineSize = 30;       // 0: never runs dry
    float reloadTime = 2.2f;     // seconds
    float fireInterval = 0.12f;  // seconds between rounds of a burst (read by the shooter)
    // The object whose colliders the rounds pass through; the gun's root when empty.
    engine::Handle<engine::SceneObject> owner;

    void OnCreate() override;

    // One round at `aimPoint` with the gun's aimError, or with `errorDegrees`. False, and
    // nothing fired, when the magazine is empty.
    bool FireAt(glm::vec3 aimPoint);
    bool FireAt(glm::vec3 aimPoint, float errorDegrees);

    int Ammo() const;
    // Empty and not reloading.
    bool NeedsReload() const { return magazineSize > 0 && Ammo() <= 0 && !Reloading(); }
    bool Reloading() const;
    // The magazine is full again reloadTime from now; no shots until then.
    void BeginReload();
    int ShotsFired() const { return shotsFired_; }

    glm::vec3 MuzzlePosition() const;
    // A direction inside a cone of `errorDegrees` around `direction`, uniform over its disc.
    static glm::vec3 Scatter(glm::vec3 direction, float errorDegrees, float u, float v);

private:
    static constexpr int kBulletsKept = 3;  // made with the gun, flown in turn by the squad
    int ammo_ = 0;
    double reloadDoneAt_ = -1.0;  // game time the reload under way ends; < 0: none
    int shotsFired_ = 0;
    engine::Handle<engine::AudioSource> source_;
    engine::AudioClipPtr clip_;
    bool clipLooked_ = false;
};

}  // namespace framework
