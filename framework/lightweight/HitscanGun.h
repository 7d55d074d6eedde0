#pragma once
// HitscanGun: the lightweight weapon set's gun: a hit-scan rifle with a magazine and a
// reload, a zoom while aiming and a melee strike. It reads the virtual buttons of the set:
// "Fire1" fires (held, when automatic), "Reload" reloads (an empty magazine reloads by
// itself), "Aim" zooms the main camera, "Melee" sends the named message "melee" to
// `meleeObject` (where the gun's strike lives; none needs to answer), and "ThrowGrenade"
// throws through the grenade thrower with the gun lowered, under the same rules as the
// knife: a grenade left and a second since the set's last throw. A shot is a ray from the
// main camera, spread by a random cone; it lands through WeaponHit and is told to the
// GunSelector, which the NPCs listen to. The view kicks (LookController) and the muzzle
// flashes.
//
// Answers "doRetract" (the model drops out of view) and "doNormal" (it comes up again).
// Hooks: OnCreate (messages, parts), Update (input, model, zoom), OnDisable (stops a reload
// and puts a throw half done away).
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

namespace framework {

class GunSelector;
class LookController;
class MuzzleFlash;

class HitscanGun : public engine::Component {
public:
    // --- settings ---
    float damage = 34.0f;
    float range = 120.0f;
    float fireRate = 8.0f;  // shots per second
    bool automatic = true;
    int bulletsPerClip = 30;
    float reloadTime = 1.8f;
    float spread = 1.2f;  // cone, degrees, hip fire
    float zoomSpread = 0.3f;
    float zoomFov = 45.0f;    // main camera while aiming; 0: no zoom
    float normalFov = 65.0f;  // and otherwise
    float zoomSpeed = 10.0f;  // 1/s
    float force = 2.0f;       // impulse on a body hit, newton-seconds
    float recoilUp = 0.9f;    // degrees per shot
    float recoilSide = 0.3f;
    float kickBack = 0.04f;  // metres the model jolts
    float lowerDistance = 0.35f;
    bool silenced = false;
    std::string shotClip = "gunshot_rifle";
    std::string impactClip = "bullet_impact";
    engine::LayerMask hitMask =
        ~(engine::Layers::Bit(engine::Layers::kIgnoreRaycast) | engine::Layers::Bit(11));

    // --- parts (set by the template) ---
    engine::Handle<engine::SceneObject> model;
    engine::Handle<MuzzleFlash> muzzleFlash;
    engine::Handle<engine::SceneObject> meleeObject;
    engine::Handle<engine::SceneObject> grenadeThrower;

    // --- state ---
    int bulletsLeft = 30;
    int ammo = 90;  // spare rounds
    bool reloading = false;
    bool lowered = false;  // retracted by the selector, or for a throw
    bool throwing = false;
    int shotsFired = 0;
    int meleeCount = 0;  // "melee" messages sent
    double lastShotTime = -100.0;

    void OnCreate() override;
    void Update() override;
    void OnDisable() override;

    // "doRetract" and "doNormal".
    void Retract();
    void Draw();
    bool CanFire() const;
    bool Fire();
    bool Reload();
    void Melee();

private:
    engine::Routine ReloadRoutine();
    engine::Routine ThrowRoutine();
    void Shoot();
    void Zoom(bool aiming, float dt);

    engine::Handle<GunSelector> selector_;
    engine::Handle<LookController> look_;
    engine::Handle<engine::AudioSource> audio_;
    glm::vec3 modelRest_{0.0f};
    float kick_ = 0.0f;
    float lower_ = 0.0f;
};

}  // namespace framework
