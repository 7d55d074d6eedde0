/*
 * Places the main camera after the frame's movement, either at the player's eyes or on an orbit
 * behind the player. Each running LateUpdate first settles the mode (Toggle, then Scope), then
 * PlaceHead works out camPos, and ThirdPerson or FirstPerson turns it into poses for the rig and
 * the camera, its child. thirdPersonActive is the mode asked for and tpState the mode last set up;
 * where they differ, the pass for the new mode runs its one-time entry work. The look angles live
 * in the rig's LookController and are handed back to it when the orbit ends. LandingDip stands
 * apart and feeds the view bob even on frames when the camera is not placed.
 */
#include "game/player/CameraControl.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/player/CharacterModel.h"
#include "framework/player/LookController.h"
#include "framework/player/OriginShifter.h"
#include "framework/player/PlayerInput.h"
#include "framework/player/PlayerMotor.h"
#include "framework/player/PlayerVitals.h"
#include "framework/player/ViewAnimation.h"
#include "framework/player/ViewBob.h"
#include "framework/player/WeaponSway.h"
#include "framework/weapons/PlayerWeaponSet.h"
#include "framework/weapons/WeaponHandler.h"

namespace game {

namespace {

constexpr double kMovedGrace = 0.75;     // seconds after a scripted move: no smoothing, no dip
constexpr float kScrollZoomRate = 5.0f;  // metres per unit of the scroll axis
constexpr const char* kScrollAxis = "Mouse Scroll Wheel";
const glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
    // With t clamped, a long frame lands on b instead of passing it: a rate of 9 per second over
    // 0.2 s gives 1.8, taken as 1.
    return a + (b - a) * Clamp01(t);
}

float MoveTowards(float value, float target, float step) {
    if (std::fabs(target - value) <= step) return target;
    return value + (target > value ? step : -step);
}

// Critically damped spring toward `target` that never overshoots it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Callers may pass 0 to mean no smoothing, and the floor keeps the division below finite. At
    // 0.0001 with dt 0.016, x is 320 and far less than a thousandth of the gap remains.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // True when the step has crossed the target from either side. The value then stops there, and
    // the velocity is cleared so that it does not carry the next step past.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float dt) {
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, dt),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, dt),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, dt)};
}

glm::quat Slerp(glm::quat from, glm::quat to, float t) {
    return glm::slerp(from, to, Clamp01(t));
}

}  // namespace

float CameraControl::ClampAngle(float angle, float min, float max) {
    // fmod keeps the sign, so 450 becomes 90 and -370 becomes -10 before the limits apply. With
    // limits of -360 and 360 the call therefore only wraps.
    return std::clamp(std::fmod(angle, 360.0f), min, max);
}

engine::SceneObject* CameraControl::Rig() const {
    return Object().Parent();
}

// The lookups form a chain: the player gives the vitals, the vitals give weaponObj, and that gives
// the sway and the weapon set, so their order matters. The animator, origin shifter, sway and
// weapon set may be missing; the parts tested at the end are required, and LateUpdate tests them
// again each frame.
void CameraControl::Start() {
    myTransform = &GetTransform();
    mainCameraTransform = &GetTransform();
    if (!playerObj) {
        playerObj = GetWorld().FindWithTag("Player");
        engine::Log::Warn("CameraControl on {}: no player set; {}", Object().Path(),
                          playerObj ? "using the object tagged Player" : "none found either");
    }
    if (engine::SceneObject* rig = Rig()) {
        LookControllerComponent = rig->GetComponent<framework::LookController>();
        ViewAnimationComponent = rig->GetComponent<framework::ViewAnimation>();
    }
    if (engine::SceneObject* player = playerObj.Get()) {
        PlayerVitalsComponent = player->GetComponent<framework::PlayerVitals>();
        PlayerMotorComponent = player->GetComponent<framework::PlayerMotor>();
        ViewBobComponent = player->GetComponent<framework::ViewBob>();
        InputComponent = player->GetComponent<framework::PlayerInput>();
        OriginShifterComponent = player->GetComponent<framework::OriginShifter>();
    }
    if (PlayerVitalsComponent) weaponObj = PlayerVitalsComponent->weaponObj;
    if (engine::SceneObject* weapons = weaponObj.Get()) {
        WeaponSwayComponent = weapons->GetComponent<framework::WeaponSway>();
        PlayerWeaponSetComponent = weapons->GetComponent<framework::PlayerWeaponSet>();
    }
    AnimatorComponent = Object().GetComponent<engine::Animator>();
    currentDistance = zoomDistance = 0.0f;
    // offsetAmt is the working copy: the switch to first person bends it towards the head, and
    // third person eases it back to offset, which stays as the rest value.
    offsetAmt = offset;

    if (!Rig() || !PlayerMotorComponent || !PlayerVitalsComponent || !InputComponent ||
        !ViewBobComponent || !LookControllerComponent || !ViewAnimationComponent) {
        engine::Log::Warn(
            "CameraControl on {}: the player rig lacks its rig parent, motor, vitals, input, "
            "view bob, look controller or view animation; the camera stays put",
            Object().Path());
    }
}

void CameraControl::LateUpdate() {
    const engine::Clock& clock = Time();
    const double now = clock.GameTime();
    const float dt = clock.DeltaTime();
    const float sdt = clock.SmoothDeltaTime();
    // A teleport (a spawn, a scripted move) is a move by a script.
    if (const framework::PlayerMotor* motor = PlayerMotorComponent.Get())
        movingTime = std::max(movingTime, motor->lastDropTime);

    // A paused or zero-length frame must not get through: ThirdPerson divides by the time scale.
    const bool running = clock.TimeScale() > 0.0f && dt > 0.0f && sdt > 0.0f && now > 0.0;
    const bool rigged = playerObj && Rig() && PlayerMotorComponent && PlayerVitalsComponent &&
                        InputComponent && ViewBobComponent && LookControllerComponent &&
                        ViewAnimationComponent;
    if (running && rigged) {
        InputComponent->Refresh();
        // Fetched again each frame because the weapon in hand can change. It is null without a
        // weapon set, so its users test it.
        WeaponHandlerComponent =
            PlayerWeaponSetComponent ? PlayerWeaponSetComponent->CurrentWeaponHandler() : nullptr;
        // The mode is settled before PlaceHead, which leaves out the lean in third person and
        // builds camPos differently for each mode.
        if (allowThirdPerson) Toggle(now, dt);
        Scope(now);
        if (engine::Animator* animator = AnimatorComponent.Get();
            animator && animator->NormalizedTime() > 0.99f)
            CameraAnglesAnim = glm::vec3(0.0f);
        PlaceHead(now, dt, sdt);
        if (thirdPersonActive)
            ThirdPerson(now, sdt);
        else
            FirstPerson(now, dt);
    }
    LandingDip(now, dt);
}

void CameraControl::Toggle(double now, float dt) {
    const framework::PlayerInput& input = *InputComponent;
    if (input.toggleCameraPressed) {
        tpPressTime = now;
        tpPressState = false;
        if (!thirdPersonActive) {
            // Third person starts on the press; the release of this press does nothing more.
            tpPressState = true;
            thirdPersonActive = true;
        }
    }
    if (!input.toggleCameraHeld) {
        // A short tap made in third person (released within 30 frames) heads back.
        if (now < tpPressTime + 30.0 * dt && !tpPressState) {
            // Third person can have ended between press and release, through Scope for example;
            // the tap then asks for it again.
            if (!thirdPersonActive)
                thirdPersonActive = true;
            else if (allowFirstPerson && !tpSwitching)
                tpSwitching = true;
        }
        rotating = false;
        // rotated survives the release only if the orbit was last turned on the move; ThirdPerson
        // then uses it to return to the rig's own heading.
        if (idleRotating) rotated = false;
        tpPressState = true;
    } else if (now > tpPressTime + 0.2 && !PlayerVitalsComponent->zoomed) {
        rotating = true;
    }
}

// A weapon with fpZoomInThirdPerson aims through first person. tpScopeState records that the zoom,
// not the player, ended third person, so only then does the end of the zoom bring it back.
// Changing to a weapon without the flag forgets this, and the view stays in first person.
void CameraControl::Scope(double now) {
    const framework::WeaponHandler* weapon = WeaponHandlerComponent.Get();
    if (!weapon || !weapon->fpZoomInThirdPerson) {
        tpScopeState = false;
        return;
    }
    const bool zoomed = PlayerVitalsComponent->zoomed;
    const double switchTime =
        PlayerWeaponSetComponent ? PlayerWeaponSetComponent->lastSwitchTime : -100.0;
    // The weapon must be ready first: with a switch at 5.0 s and a readyTime of 0.6, the view
    // changes after 5.6 s. Without a weapon set, the -100 makes the wait count as long over.
    if (zoomed && thirdPersonActive && now > switchTime + weapon->readyTime) {
        thirdPersonActive = false;
        tpScopeState = true;
    }
    if (tpScopeState && !zoomed) {
        tpScopeState = false;
        thirdPersonActive = true;
    }
}

// Builds camPos from three separately smoothed parts: the body's position, the eye height
// (dampOrg) and the stance offset. First person uses the eye height with the animated bob, third
// person the stance offset.
void CameraControl::PlaceHead(double now, float dt, float sdt) {
    const framework::PlayerMotor& motor = *PlayerMotorComponent;
    const engine::SceneObject& player = *playerObj;
    const engine::Transform& body = player.transform;
    targetPos = body.Position();
    if (!thirdPersonActive) targetPos += body.Right() * motor.leanPos;

    const framework::OriginShifter* shifter = OriginShifterComponent.Get();
    if (shifter && now < shifter->lastRecentreTime + Time().TimeScale() * 0.1) {
        // The world just moved under the player: jump with it, keep the smoothing time.
        tempLerpPos = body.Position();
    } else if (now < movingTime + kMovedGrace) {
        // Despite its name, lerpSpeedAmt is a smoothing time, so 0 makes the camera land on the
        // target almost at once instead of gliding across the level after a teleport.
        lerpSpeedAmt = 0.0f;
    } else {
        // Riding along with the hierarchy the rig expects: smooth; anything else (carried
        // by some other parent) follows almost at once, or the view would trail behind.
        const bool detach = PlayerVitalsComponent->detachRoot;
        const bool attached =
            (detach && !player.Parent()) || (!detach && player.Parent() == motor.mainObject.Get());
        // The time grows by at most one second per second, so after a teleport the smoothing comes
        // back gradually: from 0, a camSmoothSpeed of 0.05 is reached after 0.05 s.
        lerpSpeedAmt = MoveTowards(lerpSpeedAmt, attached ? camSmoothSpeed : 0.01f, dt);
    }
    tempLerpPos = SmoothDamp(tempLerpPos, targetPos, dampVel, lerpSpeedAmt, sdt);
    if (!headPlaced_) {
        // From the eyes, not from the feet: a rise from 0 would show the floor, the gun
        // under it, for the first frames of every start (after a Restart no loading screen
        // hides them).
        dampOrg = motor.midPos;
        dampVelocity = 0.0f;
        headPlaced_ = true;
    }
    dampOrg = SmoothDamp(dampOrg, motor.midPos, dampVelocity, motor.camDampSpeed, sdt);

    const bool zoomed = PlayerVitalsComponent->zoomed;
    // The first match wins, so crouching counts only while moving and comes before prone. With
    // offsetAmt.y at 0.4 the offsets are 0.2 for crouched walking, -0.28 for prone and -0.12 for
    // zoomed swimming.
    if (motor.crouched && motor.moving)
        stancePos = offsetAmt.y * 0.5f;
    else if (motor.prone)
        stancePos = offsetAmt.y * -0.7f;
    else if (motor.swimming && zoomed)
        stancePos = offsetAmt.y * -0.3f;
    else
        stancePos = 0.0f;
    stancePosAmt = Lerp(stancePosAmt, stancePos, dt * 4.0f);

    if (thirdPersonActive) {
        camPos = tempLerpPos + body.Up() * stancePosAmt;
    } else {
        const framework::ViewAnimation& anim = *ViewAnimationComponent;
        const framework::ViewBob& bob = *ViewBobComponent;
        camPos = tempLerpPos + body.Right() * (anim.camPosAnim.x * bob.camPosBobAmt.x) +
                 glm::vec3(0.0f, dampOrg + anim.camPosAnim.y * bob.camPosBobAmt.y, 0.0f);
    }
}

// Turns the look angles into camRotation and a backward direction, then places the camera at
// smoothedDistance, the eased zoom, plus currentDistance, a mostly negative correction for
// obstacles. While orbiting only the camera object is posed; otherwise the rig is posed and
// carries the camera.
void CameraControl::ThirdPerson(double now, float sdt) {
    framework::LookController& look = *LookControllerComponent;
    framework::PlayerMotor& motor = *PlayerMotorComponent;
    const framework::PlayerInput& input = *InputComponent;
    const bool zoomed = PlayerVitalsComponent->zoomed;
    engine::Transform& rig = Rig()->transform;
    const glm::vec3 up = playerObj->transform.Up();

    // Runs once on entry. The distance starts near the switch distance, slightly closer when
    // sprinting, and eases out to 65% of maxZoom from there. The sway stays off until FirstPerson
    // turns it on again.
    if (!tpState) {
        look.playerMovedTime = now;
        look.rotationX = rig.EulerAngles().y;
        camRotation = rig.Rotation();
        currentDistance = 0.0f;
        zoomDistance = maxZoom * 0.65f;
        smoothedDistance = tpModeSwitchZoomDist - (motor.sprinting ? 0.35f : 0.2f);
        if (WeaponSwayComponent) WeaponSwayComponent->SetEnabled(false);
        tpState = true;
    }
    if (weaponObj) weaponObj->transform.SetRotation(mainCameraTransform->Rotation());
    look.thirdPerson = true;

    horizontal = look.rotationX;
    // Recoil is part of the limited pitch, so a kick cannot push the orbit past verticalMin or
    // verticalMax.
    vertical = ClampAngle(look.rotationY + look.recoilY, verticalMin, verticalMax);
    horizontal = ClampAngle(horizontal, -360.0f, 360.0f);
    smoothedDistance = Lerp(smoothedDistance, zoomDistance, sdt * 9.0f);
    targetPos2 = camPos + up * offsetAmt.y * 1.25f;
    const glm::quat wanted = engine::Transform::FromEuler({-vertical, horizontal, 0.0f});
    // Dividing by the time scale keeps the turning rate in slow motion: a smoothed step of 1/60 s
    // at scale 1 and one of 1/120 s at scale 0.5 both cover 0.35 of the remaining angle.
    camRotation = Slerp(camRotation, wanted, sdt * 0.35f * 60.0f / Time().TimeScale());
    // The side offset is divided by the distance because the direction is multiplied by it again
    // below: 0.3 at 2 m gives a slope of 0.15 and a shift of 0.3 m. When an obstacle shortens the
    // distance to 1 m, the shift shrinks to 0.15 m. At distance 0 the last direction stands, which
    // avoids the division.
    if (smoothedDistance != 0.0f) {
        direction = camRotation * (-glm::vec3(0.0f, 0.0f, 1.0f) -
                                   glm::vec3(1.0f, 0.0f, 0.0f) * offsetAmt.x / smoothedDistance);
    }

    const framework::WeaponHandler* weapon = WeaponHandlerComponent.Get();
    if (tpSwitching) {
        offsetAmt.x = Lerp(offsetAmt.x, 0.0f, sdt * 6.0f);
        offsetAmt.y = Lerp(offsetAmt.y, fpZoomHeadHeight, sdt * 6.0f);
        zoomDistance = tpModeSwitchZoomDist;
        currentDistance = SmoothDamp(currentDistance, 0.0f, distanceVelocity, 0.075f, sdt);
        // Easing only approaches the switch distance, so the margin of 0.2 decides when the camera
        // has arrived. This pass still places the camera, now with all distances at 0, and the
        // next LateUpdate runs FirstPerson, whose entry block takes over the angles.
        if (smoothedDistance < tpModeSwitchZoomDist + 0.2f) {
            zoomDistance = smoothedDistance = targetDistance = currentDistance = 0.0f;
            if (framework::CharacterModel* model = CharacterModelComponent.Get())
                model->thirdPersonSwitchTime = now;
            targetPos2 = camPos + up * offsetAmt.y * (motor.CapsuleHeight() * 0.5f);
            thirdPersonActive = false;
            tpSwitching = false;
        }
    } else {
        targetDistance = AdjustLineOfSight(targetPos2, direction);
        // The cap lets the camera lag at most 0.5 m behind an obstacle's correction. If the
        // correction jumps from 0 to -2.3, the camera goes to at least -1.8 at once and eases the
        // rest; on the way out it only eases.
        currentDistance =
            std::min(targetDistance + 0.5f,
                     SmoothDamp(currentDistance, targetDistance, distanceVelocity, 0.15f, sdt));
        offsetAmt.x = Lerp(offsetAmt.x, offset.x, sdt * 6.0f);
        offsetAmt.y = Lerp(offsetAmt.y, offset.y, sdt * 6.0f);
        if (zoomed) {
            // The distance is saved on the first zoomed frame only; a later save would store
            // minZoom, and the end of the zoom could not restore the old distance.
            if (!zoomState) {
                previousZoomDist = zoomDistance;
                zoomState = true;
            }
            const double switchTime =
                PlayerWeaponSetComponent ? PlayerWeaponSetComponent->lastSwitchTime : -100.0;
            // The camera closes in only when the weapon is ready and has no melee swing delay;
            // until then the zoom keeps the current distance.
            if (weapon && now > switchTime + weapon->readyTime && weapon->meleeSwingDelay == 0.0f)
                zoomDistance = minZoom;
        } else {
            if (zoomState) {
                zoomDistance = previousZoomDist;
                zoomState = false;
            }
            if (rotating) {
                const engine::Input* devices = GetWorld().System<engine::Input>();
                const float scroll =
                    devices && devices->HasAxis(kScrollAxis) ? devices->GetAxis(kScrollAxis) : 0.0f;
                zoomDistance =
                    std::clamp(zoomDistance - kScrollZoomRate * scroll, minZoom, maxZoom);
            }
        }
    }

    // Standing idle the camera orbits freely; moving or acting, the rig carries it.
    const bool idle = input.moveX == 0.0f && input.moveY == 0.0f && !input.fireHeld &&
                      !input.grenadeHeld && !input.meleePressed &&
                      (!weapon || now >= weapon->releaseTimer + 0.1) &&
                      !(PlayerWeaponSetComponent && PlayerWeaponSetComponent->offhandThrowActive) &&
                      !constantLooking && !zoomed;
    engine::Transform* placed = nullptr;
    if (rotating || idle) {
        // angleState is true while the rig carries the camera. On the change to free orbit the rig
        // takes the camera's heading once, and from then on this method turns only the camera.
        if (angleState) {
            rig.SetRotation(myTransform->Rotation());
            angleState = false;
        }
        if (rotating && (input.moveX != 0.0f || input.moveY != 0.0f)) {
            rotated = true;
            idleRotating = false;
        } else {
            idleRotating = true;
        }
        look.idleRotate = true;
        myTransform->SetRotation(camRotation);
        placed = myTransform;
    } else {
        if (!angleState) {
            // After an orbit on the move, the look takes the rig's yaw again, so the view swings
            // back to that heading; after an idle orbit the look angles stand and the rig turns to
            // them.
            if (rotated) {
                look.rotationX = rig.EulerAngles().y;
                rotated = false;
            }
            // The camera is put back onto its parent before the rig is posed; otherwise its offset
            // from the orbit would be added to the rig's new pose.
            myTransform->SetPosition(rig.Position());
            myTransform->SetRotation(rig.Rotation());
            angleState = true;
        }
        idleRotating = false;
        look.idleRotate = false;
        rig.SetRotation(camRotation);
        placed = &rig;
    }
    placed->SetPosition(camPos + direction * (currentDistance + smoothedDistance) +
                        up * offsetAmt.y);

    if (!motor.moving) ViewBobComponent->side = ViewBobComponent->raise = 0.0f;
}

void CameraControl::FirstPerson(double now, float dt) {
    framework::LookController& look = *LookControllerComponent;
    const framework::PlayerMotor& motor = *PlayerMotorComponent;
    const framework::ViewBob& bob = *ViewBobComponent;
    const framework::ViewAnimation& anim = *ViewAnimationComponent;
    engine::Transform& rig = Rig()->transform;

    if (tpState) {
        // Back from third person: the rig looks where the orbit looked, the look restarts
        // from there with no recoil left over.
        look.playerMovedTime = now;
        look.SetEnabled(false);
        rig.SetRotation(engine::Transform::FromEuler({-vertical, horizontal, 0.0f}));
        myTransform->SetRotation(rig.Rotation());
        look.SetEnabled(true);
        // The orbit's pitch already includes recoil, so it becomes the new look pitch and the
        // recoil is cleared: 10 degrees of look and 2 of recoil continue as 12 and 0, with no jump
        // in the view.
        look.rotationX = horizontal;
        look.rotationY = vertical;
        look.horizontalDelta = look.recoilX = look.recoilY = 0.0f;
        look.originalRotation = look.xQuat = look.yQuat = kIdentity;
        if (framework::WeaponSway* sway = WeaponSwayComponent.Get()) {
            sway->SetEnabled(true);
            sway->localRaise = sway->localSide = 0.0f;
        }
        tpState = false;
    }
    // The rig goes first because it moves its child; setting the camera afterwards removes any
    // local offset left from third person.
    rig.SetPosition(camPos);
    myTransform->SetPosition(camPos);
    look.thirdPerson = false;

    if (Time().TimeSinceLevelLoad() < 1.0)
        returnSpeedAmt = 32.0f;
    else
        returnSpeedAmt = viewUnderwater ? bob.rollReturnSpeedSwim : bob.rollReturnSpeed;

    const float timeScale = Time().TimeScale();
    // In slow motion the look roll grows as time slows: at half speed the factor is -500 sprinting
    // and -250 otherwise. Sprinting at normal speed gives none, and underwater the swim roll
    // applies unless the player sprints.
    if (motor.sprinting) {
        rollAmt = bob.sprintStrafeRoll;
        lookRollAmt = (1.0f - timeScale) * -1000.0f * bob.slowMoLookRoll;
    } else {
        rollAmt = bob.walkStrafeRoll;
        if (!viewUnderwater && timeScale < 1.0f)
            lookRollAmt = (1.0f - timeScale) * -500.0f * bob.slowMoLookRoll;
        else
            lookRollAmt = -100.0f * (viewUnderwater ? bob.swimLookRoll : bob.lookRoll);
    }

    // The local rotation settles back to rest, then this frame's bob and roll push it
    // off again: the view rolls and nods through the rest, never snaps.
    myTransform->SetLocalRotation(
        Slerp(myTransform->LocalRotation(), kIdentity, dt * returnSpeedAmt));
    // Scales the per-frame animation angles by frame length, 1.25 at 60 frames a second, and
    // treats a frame longer than a second as one second.
    deltaAmt = Clamp01(dt) * 75.0f;
    const glm::vec3 e = myTransform->LocalEulerAngles();
    const glm::vec3& a = anim.camAngleAnim;
    const glm::vec3& b = bob.camAngleBobAmt;
    const glm::vec3& c = CameraAnglesAnim;
    const float d = deltaAmt;
    const float r = returnSpeedAmt;
    const float x = e.x - a.y * b.y * d + d * c.x;
    const float y = e.y - a.x * b.x * d + d * c.y;
    // Lean, strafe and look roll are added at the same rate, dt * r, at which the slerp above
    // pulls back to rest, so each settles at a fixed angle whatever the return speed: a leanAmount
    // of 1 holds a roll of about -3 degrees.
    const float z = e.z - a.z * b.z * d + d * c.z - 3.0f * motor.leanAmount * dt * r -
                    motor.inputX * rollAmt * dt * r - bob.side * lookRollAmt * dt * r;
    tempCamAngles = engine::Transform::FromEuler({x, y, z});
    myTransform->SetLocalRotation(tempCamAngles);
}

// Each landing starts a dip that sinks for the first half of landTime and rises for the second.
// With landAmt 1 and landTime 0.4, landValue reaches about -0.2, which gives a gunDown of -0.06,
// or -0.02 when zoomed.
void CameraControl::LandingDip(double now, float dt) {
    const framework::PlayerMotor* motor = PlayerMotorComponent.Get();
    framework::ViewBob* bob = ViewBobComponent.Get();
    if (!motor || !bob || !PlayerVitalsComponent) return;
    // Drops of less than 1.25 m without a jump still count as ground, so steps and kerbs cause no
    // dip.
    const bool onGround = motor->fallingDistance < 1.25f && !motor->jumping;
    if (onGround) {
        if (!landState) {
            landStartTime = now;
            landState = true;
        }
    } else if (landState && now > landStartTime + landTime) {
        // Leaving the ground re-arms the dip only once the last one is over, so a quick hop does
        // not restart it halfway.
        landState = false;
    }
    if (now < landStartTime + landTime) {
        const float step = landAmt * std::min(0.1f, dt);
        landValue += now < landStartTime + landTime * 0.5 ? -step : step;
    } else {
        // Uneven frames leave the two halves slightly unequal, and the reset keeps that remainder
        // from building up over many landings.
        landValue = 0.0f;
    }
    gunDown = landValue * (PlayerVitalsComponent->zoomed ? 0.1f : 0.3f);
    // A teleport can look like a landing, so the dip is kept from the view bob during the grace
    // time.
    bob->jumpAmount = now > movingTime + kMovedGrace ? gunDown : 0.0f;
}

// Returns a correction to add to the zoom distance, not a distance: 0 when the way is clear. With
// a zoom of 4 m, a hit at 1.5 m and a padding of 0.2, it is -2.3, which leaves the camera 1.7 m
// out.
float CameraControl::AdjustLineOfSight(glm::vec3 target, glm::vec3 along) {
    auto* physics = GetWorld().System<engine::PhysicsWorld>();
    const float length = glm::length(along);
    // A zoom distance of 0 leaves nothing to sweep, and the length test guards the division that
    // makes the direction a unit vector.
    if (!physics || zoomDistance <= 0.0f || length < 1e-6f) return 0.0f;
    // Triggers are volumes, not walls: they never pull the camera in.
    auto hit = physics->SphereCast(target, sphereSizeTpCol, along / length, zoomDistance, clipMask,
                                   engine::QueryTriggers::Ignore);
    if (!hit || !hit->object) return 0.0f;
    // Objects with these tags may come between the camera and the player without pulling the
    // camera in.
    if (hit->object->CompareTag("Usable") || hit->object->CompareTag("NoHitMark")) return 0.0f;
    return hit->distance - zoomDistance + rayTestPadding;
}

}  // namespace game
