#pragma once
// knife: the player's knife in the lightweight weapon set, on the knife's model object (with
// its Animation of the clips below). While it is the weapon in hand it stabs ("Fire1": a
// random stab animation and sound, the MeleeRay 0.3 s later), switches between grips A and
// B ("Aim"), throws grenades through the grenade thrower with the knife pulled back
// ("ThrowGrenade"), takes a run pose while the player runs, and eases the main camera and
// the weapon camera back to their normal fields of view. Nothing new starts while one of
// its animations plays; throws keep a second apart, measured on the GunSelector.
//
// Hooks: OnCreate (its parts), Start (readies it), Update (the frame's steps), OnDisable
// (a throw cut short puts the thrower away). Answers "doRetract" and "doNormal" from the
// GunSelector. Talks to MeleeRay, GunSelector, PlayerMovement, the grenade thrower.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class Animation;
class AudioSource;
class Camera;
class SceneObject;
}  // namespace engine

namespace framework {
class GunSelector;
class MeleeRay;
class PlayerMovement;
}  // namespace framework

namespace game {

class knife : public engine::Component {
public:
    static constexpr double kStrikeDelay = 0.3;  // seconds from the stab to the ray
    static constexpr double kThrowGap = 1.0;     // seconds between grenade throws

    glm::vec3 normalposition{0.0f};              // local
    float speed = 2.0f;                          // position easing, units per second; rotation 3x
    engine::Handle<engine::SceneObject> player;  // carries GunSelector and PlayerMovement
    engine::Handle<engine::AudioSource> myAudioSource;
    engine::Handle<engine::AudioSource> fireAudioSource;
    std::vector<engine::AudioClipPtr> fireSounds;
    engine::AudioClipPtr readySound;
    std::vector<engine::AnimationClipPtr> fireAnimsA;
    std::vector<engine::AnimationClipPtr> fireAnimsB;
    engine::AnimationClipPtr hideA, hideB;
    engine::AnimationClipPtr readytoA;
    engine::AnimationClipPtr switchA, switchB;
    float normalFOV = 65.0f;
    float weaponnormalFOV = 32.0f;
    bool isA = true;
    float inaccuracy = 0.02f;
    float force = 500.0f;
    float damage = 50.0f;
    float range = 2.0f;
    glm::vec3 retractPos{0.0f};  // local
    bool retract = false;
    engine::Handle<engine::SceneObject> rayfirer;
    engine::Handle<engine::SceneObject> grenadethrower;
    glm::vec3 wantedrotation{0.0f};  // Euler degrees
    float runXrotation = 20.0f;
    float runYrotation = 0.0f;
    glm::vec3 runposition{0.0f};
    engine::Handle<framework::MeleeRay> weaponfirer;
    engine::Handle<framework::GunSelector> inventory;
    engine::Handle<engine::Camera> weaponcamera;
    engine::Handle<framework::PlayerMovement> playercontrol;
    engine::Handle<engine::Animation> myanimation;

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void onstart();
    void doswitch();
    void fire();
    void doRetract();
    void doNormal();

private:
    engine::Routine firedelayed(double waitTime);
    engine::Routine setThrowGrenade();
    bool Busy() const;
};

}  // namespace game
