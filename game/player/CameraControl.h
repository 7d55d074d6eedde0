#pragma once
// CameraControl: the player's camera, on the main camera of the play scenes (its parent,
// the camera rig, carries the LookController and the ViewAnimation). Other parts reach the
// player through it: the main camera's CameraControl holds playerObj and weaponObj.
//
// Every unpaused frame it puts the camera at a smoothed head position with the walk bob,
// lean and strafe roll (first person), or, once the toggle-camera input went down, orbits
// it behind the player at a zoomable distance, kept in front of obstacles by a sphere
// cast, and eases back into the head on a second tap (third person). Every frame, paused
// or not, it works out the short weapon dip after a landing and hands it to ViewBob.
//
// Hooks: Start (finds the framework parts), LateUpdate (after the motor moved the body
// and the look turned the rig). Reads PlayerMotor, PlayerInput, PlayerVitals,
// PlayerWeaponSet, WeaponHandler, ViewAnimation, ViewBob and, where the player has one,
// OriginShifter; writes LookController, WeaponSway, ViewBob, CharacterModel and the poses
// of the camera, its rig and the weapon holder.
//
// Units: metres, game seconds, degrees. Euler angles as the engine has them: (pitch down,
// yaw, roll).
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Animator;
class SceneObject;
class Transform;
}  // namespace engine

namespace framework {
class CharacterModel;
class LookController;
class OriginShifter;
class PlayerInput;
class PlayerMotor;
class PlayerVitals;
class PlayerWeaponSet;
class ViewAnimation;
class ViewBob;
class WeaponHandler;
class WeaponSway;
}  // namespace framework

namespace game {

class CameraControl : public engine::Component {
public:
    engine::Handle<engine::SceneObject> playerObj;  // editor: the player's root
    engine::Handle<engine::SceneObject> weaponObj;  // from PlayerVitals: "FPS Weapons"
    // The own object's transform (this component lives on it, so it never dangles).
    engine::Transform* myTransform = nullptr;
    // The player's transform is read through playerObj, never cached: the player is removed
    // at death while the rig and this camera live on.

    engine::Handle<framework::PlayerMotor> PlayerMotorComponent;
    engine::Handle<framework::ViewBob> ViewBobComponent;
    engine::Handle<framework::LookController> LookControllerComponent;  // on the rig
    engine::Handle<framework::OriginShifter> OriginShifterComponent;    // optional
    engine::Handle<framework::PlayerVitals> PlayerVitalsComponent;
    engine::Handle<framework::PlayerInput> InputComponent;
    engine::Handle<framework::WeaponSway> WeaponSwayComponent;
    engine::Handle<framework::ViewAnimation> ViewAnimationComponent;  // on the rig
    engine::Handle<engine::Animator> AnimatorComponent;               // own, optional
    engine::Handle<framework::PlayerWeaponSet> PlayerWeaponSetComponent;
    engine::Handle<framework::WeaponHandler> WeaponHandlerComponent;  // the weapon in hand
    // Set from outside, optional: told when the view comes back from third person.
    engine::Handle<framework::CharacterModel> CharacterModelComponent;

    bool constantLooking = false;  // set from outside: no idle orbiting
    // Animated angle offsets, degrees; zeroed when the camera animation ends.
    glm::vec3 CameraAnglesAnim{0.0f};
    glm::quat tempCamAngles{1.0f, 0.0f, 0.0f, 0.0f};  // last first-person local rotation
    float deltaAmt = 0.0f;                            // clamp01(frame time) x 75
    float returnSpeedAmt = 4.0f;  // how fast the local rotation settles back, 1/s

    // --- landing dip ---
    bool landState = false;  // a dip is armed
    double landStartTime = 0.0;
    float landTime = 0.35f;
    float landAmt = 1.0f;  // depth per second
    float landValue = 0.0f;
    float gunDown = 0.0f;  // handed to ViewBob::jumpAmount

    // --- modes ---
    bool allowThirdPerson = true;
    bool allowFirstPerson = true;  // third person may be left again
    bool thirdPersonActive = false;

    // --- head smoothing ---
    glm::vec3 dampVel{0.0f};
    float camSmoothSpeed = 0.075f;  // seconds
    float lerpSpeedAmt = 0.0f;      // current smoothing time, seconds
    // The main camera's transform: the own one (see myTransform).
    engine::Transform* mainCameraTransform = nullptr;
    // Set from outside to the time a script moved the player; PlayerMotor::Teleport counts
    // too. For 0.75 s after it the head follows unsmoothed and the weapon does not dip.
    double movingTime = 0.0;
    glm::vec3 targetPos{1.0f};   // unsmoothed head position
    glm::vec3 targetPos2{0.0f};  // third-person orbit pivot
    glm::vec3 camPos{0.0f};      // smoothed camera base position
    glm::vec3 tempLerpPos{1.0f};
    float rollAmt = 0.0f;
    float lookRollAmt = 0.0f;

    // --- third person ---
    glm::vec2 offset{0.0f};  // editor: x to the side (negative: right), y up from the feet
    glm::vec2 offsetAmt{0.0f};
    float minZoom = 1.45f;
    float maxZoom = 10.0f;
    float vertical = 0.0f;  // pitch, up positive
    float horizontal = 0.0f;
    float verticalMin = -25.0f;
    float verticalMax = 85.0f;
    bool angleState = false;  // the rig, not the camera, is being positioned
    bool tpState = false;     // third-person set-up done
    double tpPressTime = 0.0;
    bool tpPressState = true;  // the current press has been used up
    bool rotating = false;     // free orbit while the toggle is held
    bool idleRotating = false;
    bool rotated = false;
    float zoomDistance = 0.0f;
    float previousZoomDist = 0.0f;
    bool zoomState = false;  // zoomed last frame
    float sphereSizeTpCol = 0.3f;
    float rayTestPadding = -0.5f;
    float smoothedDistance = 0.0f;
    float targetDistance = 0.0f;
    float currentDistance = 0.0f;
    glm::vec3 direction{0.0f};  // from the pivot toward the camera
    glm::quat camRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool tpSwitching = false;   // easing back into first person
    bool tpScopeState = false;  // third person left for the sights; back when unzoomed
    float fpZoomHeadHeight = 1.27f;
    float tpModeSwitchZoomDist = 0.65f;
    float distanceVelocity = 0.0f;
    float dampVelocity = 0.0f;
    float dampOrg = 0.0f;  // smoothed eye height
    float stancePos = 0.0f;
    float stancePosAmt = 0.0f;
    bool viewUnderwater = false;                                   // set from outside
    engine::LayerMask clipMask = engine::Layers::kDefaultRaycast;  // editor: what blocks it

    void Start() override;
    void LateUpdate() override;

    // The remainder of angle / 360 (sign of angle), clamped to [min, max].
    static float ClampAngle(float angle, float min, float max);
    // The third-person obstacle correction along `along` from `target`: negative
    // metres to pull the camera in by, 0 when the way is clear.
    float AdjustLineOfSight(glm::vec3 target, glm::vec3 along);

private:
    void Toggle(double now, float dt);
    void Scope(double now);
    void PlaceHead(double now, float dt, float sdt);
    void ThirdPerson(double now, float sdt);
    void FirstPerson(double now, float dt);
    void LandingDip(double now, float dt);
    engine::SceneObject* Rig() const;

    bool headPlaced_ = false;  // the first placement starts the eye height where it is
};

}  // namespace game
