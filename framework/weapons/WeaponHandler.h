#pragma once
// WeaponHandler: one weapon of the player's weapon order: a gun (hit-scan), the grenade
// (throws a live Grenade) or the unarmed hands. It holds the weapon's ammunition and
// firing state and fires while it is the weapon set's current weapon.
//
// A shot: a ray from the aim point (the main camera) along its forward, spread by a random
// cone, `range` long, through `hitMask`; the first collider hit takes `damage` through
// DamageReceiver::Deliver (its object or parents, else the "Damage" message), a dynamic
// body is pushed, and the impact (ImpactEffects: by what was hit) with a sound shows there. The
// muzzle flashes, the shot sounds, a spent case flies out (to bounce on the floor at the player's
// feet), the view kicks (LookController recoil), the gun model jolts back and the pads and phone
// give a short rumble (engine::Input::Rumble, off with haptics). Magazines: a shot takes one round
// from bulletsLeft; reload moves rounds from `ammo` into the magazine after reloadTime; an empty
// magazine reloads by itself when ammo is left. Grenade: `ammo` counts grenades (no magazine); a
// throw takes one.
//
// The gun model in hand also shows the weapon set's switch (dropping muzzle first) and the
// reload (down, over on its side and back, with a knock as the magazine goes home).
//
// Hooks: Start (finds its parts), Update (trigger, reload, motion of the model),
// OnDisable (stops a reload half done). Times are game seconds; angles degrees.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class AudioSource;
class ParticleEmitter;
class SceneObject;
}  // namespace engine

namespace framework {

class MuzzleFlash;
class PlayerWeaponSet;

class WeaponHandler : public engine::Component {
public:
    enum class Kind { Unarmed, Gun, Grenade };

    // --- what it is ---
    Kind kind = Kind::Gun;
    int weaponNumber = 0;  // gun number 1-11; 0 unarmed, 12 the grenade
    std::string displayName;
    bool haveWeapon = false;  // the player carries it
    bool automatic = false;   // fires while held; else one shot per press

    // --- ammunition ---
    int ammo = 60;            // spare rounds (grenades: grenades carried)
    int bulletsPerClip = 12;  // magazine size
    int bulletsLeft = 12;     // rounds in the magazine
    float reloadTime = 1.5f;
    bool reloading = false;

    // --- firing ---
    float fireRate = 4.0f;  // shots per second
    float damage = 25.0f;   // per ray
    int pellets = 1;        // rays per shot
    float range = 150.0f;   // metres
    float spread = 1.0f;    // cone, degrees, hip fire
    float zoomSpread = 0.2f;
    float force = 2.5f;  // impulse on a dynamic body hit, newton-seconds
    bool silenced = false;
    engine::LayerMask hitMask = ~(engine::Layers::Bit(engine::Layers::kIgnoreRaycast) |
                                  engine::Layers::Bit(11));  // all but the player
    float recoilUp = 1.2f;                                   // view kick per shot, degrees
    float recoilSide = 0.35f;                                // random yaw kick, degrees either way
    float kickBack = 0.05f;                                  // gun model jolt, metres
    std::string shotClip = "gunshot_pistol";
    std::string impactClip = "bullet_impact";

    // --- aiming ---
    float zoomFov = 0.0f;             // field of view while aiming; 0: this weapon does not zoom
    bool fpZoomInThirdPerson = true;  // aiming leaves the third-person view for the sights
    float readyTime = 0.45f;          // seconds after a switch before it can fire
    float meleeSwingDelay = 0.0f;     // the hands' strike wind-up; 0 for guns

    // --- grenade ---
    float throwSpeed = 16.0f;  // m/s along the view, plus a lift
    float throwLift = 3.0f;
    float fuseTime = 3.0f;
    float blastRadius = 7.0f;
    float blastDamage = 200.0f;
    float blastForce = 12.0f;  // impulse per kg at the centre

    // --- state ---
    double shotStartTime = -100.0;  // when the trigger last started a burst
    double lastShotTime = -100.0;
    double releaseTimer = -100.0;  // when the trigger was last released
    double reloadStartTime = -100.0;
    int shotsFired = 0;  // since the level started, for tests and the bot

    // --- parts (set by the template) ---
    engine::Handle<engine::SceneObject> model;  // the gun in hand (tagged "gun")
    engine::Handle<MuzzleFlash> muzzleFlash;
    engine::Handle<engine::ParticleEmitter> casings;  // one spent case a shot; may be empty
    engine::Handle<engine::SceneObject> aimPoint;     // default: the main camera

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Whether a shot (or a throw) can go now: carried, loaded, not reloading, ready since
    // the last switch, and the fire rate allows it.
    bool CanFire() const;
    // One shot now (or a throw), if CanFire. True when it went.
    bool Fire();
    // Starts a reload when the magazine is not full and spare rounds are left.
    bool Reload();
    // The first hit of a ray from the aim point along `direction`, or nothing.
    std::optional<engine::RaycastHit> CastShot(glm::vec3 direction) const;
    // Throws a grenade from the aim point now (no ammunition check), returning it.
    engine::SceneObject* ThrowGrenade();

    // How far through its reload it is, 0..1 (0 when not reloading).
    float ReloadProgress() const;
    // The gun in hand's motion through a reload at progress `t`: lowered, turned on its
    // side and back, in the model's parent space (metres, Euler degrees).
    struct ReloadPose {
        glm::vec3 offset{0.0f};
        glm::vec3 tilt{0.0f};
    };
    static ReloadPose ReloadPoseAt(float t);

    glm::vec3 AimOrigin() const;
    glm::vec3 AimForward() const;
    bool IsCurrent() const;

private:
    engine::Routine ReloadRoutine();
    void ShootRays();
    void HitSomething(const engine::RaycastHit& hit, glm::vec3 direction);
    void PlayShotSound();
    void EjectCase();

    engine::Handle<PlayerWeaponSet> set_;
    engine::Handle<engine::AudioSource> audio_;
    glm::vec3 modelRest_{0.0f};
    glm::quat modelRestRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float modelKick_ = 0.0f;
    float aimBlend_ = 0.0f;
    bool wasHeld_ = false;
};

}  // namespace framework
