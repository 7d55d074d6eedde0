/*
 * Turns one frame's input into a capsule move and then reads the result back. Update settles
 * heading, stance and sprint first, since they decide the target speed, then blends the horizontal
 * velocity, takes the vertical one from BodyFall and moves the capsule. The collision flags and
 * the distance really covered correct velocity and set grounded, which the next frame's jump,
 * sprint and acceleration depend on. Stance changes go through SetStance, which keeps the capsule
 * and the stance flags in step, and lean and eye height are eased last for the camera to read.
 */
#include "framework/player/PlayerMotor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "framework/player/BodyFall.h"
#include "framework/player/LookController.h"
#include "framework/player/PlayerInput.h"

namespace framework {

namespace {

constexpr int kPlayerLayer = 11;
// What a stance change or a ceiling test sees: solid things, not the player or triggers.
constexpr engine::LayerMask kBlockingMask =
    ~(engine::Layers::Bit(kPlayerLayer) | engine::Layers::Bit(engine::Layers::kIgnoreRaycast));

// Returns the target itself once it is within one step, so the value lands exactly and does not
// oscillate around it.
float MoveTowards(float value, float target, float step) {
    if (std::fabs(target - value) <= step) return target;
    return value + (target > value ? step : -step);
}

}  // namespace

void PlayerMotor::Start() {
    if (!bodyCapsule) bodyCapsule = Object().GetComponent<engine::CharacterController>();
    if (!bodyCapsule) {
        engine::Log::Warn("PlayerMotor on {}: no CharacterController; the player cannot move",
                          Object().Path());
    }
    input_ = Object().GetComponent<PlayerInput>();
    if (!look) look = GetWorld().FindObjectOfType<LookController>();
    if (leanPoint && !leanCollider)
        leanCollider = leanPoint->GetComponent<engine::SphereCollider>();
    // Must be read before ApplyCapsule, which overwrites stepOffset; the offsets of the lower
    // stances are fractions of this saved value.
    if (bodyCapsule) standStepOffset_ = bodyCapsule->stepOffset;
    ApplyCapsule(standHeight);
    midPos = standEyeHeight;
    airPeakY_ = GetTransform().Position().y;
}

float PlayerMotor::CapsuleHeight() const {
    return bodyCapsule ? bodyCapsule->height : 0.0f;
}

float PlayerMotor::EyeHeightFor(Stance s) const {
    switch (s) {
        case Stance::Crouched:
            return crouchEyeHeight;
        case Stance::Prone:
            return proneEyeHeight;
        case Stance::Standing:
            break;
    }
    return standEyeHeight;
}

void PlayerMotor::ApplyCapsule(float height) {
    if (!bodyCapsule) return;
    bodyCapsule->height = height;
    // A low body steps lower: the step-up lift must not carry it into a ceiling it
    // crouched to pass under.
    bodyCapsule->stepOffset = height >= standHeight    ? standStepOffset_
                              : height >= crouchHeight ? standStepOffset_ * 0.5f
                                                       : standStepOffset_ * 0.25f;
    bodyCapsule->radius = std::min(bodyCapsule->radius, height * 0.5f);
    // The object's origin stays at the feet whatever the height.
    bodyCapsule->center = glm::vec3(0.0f, height * 0.5f, 0.0f);
}

bool PlayerMotor::HasHeadRoom(float height) const {
    if (!bodyCapsule) return true;
    const float current = bodyCapsule->height;
    // Shrinking or keeping the height needs no test, so crouching and going prone from standing
    // cannot be refused.
    if (height <= current) return true;
    auto* physics = GetWorld().System<engine::PhysicsWorld>();
    if (!physics) return true;
    // Slightly thinner than the body, so a wall the capsule already touches is less likely to
    // count as a ceiling.
    const float r = bodyCapsule->radius * 0.9f;
    // The sphere starts with its top level with the capsule's top and sweeps only the height to be
    // gained plus a 0.02 margin: growing from 1.0 to 1.8 sweeps 0.82.
    const glm::vec3 top = GetTransform().Position() + glm::vec3(0.0f, current - r, 0.0f);
    return !physics->SphereCast(top, r, {0.0f, 1.0f, 0.0f}, height - current + 0.02f, kBlockingMask,
                                engine::QueryTriggers::Ignore);
}

bool PlayerMotor::SetStance(Stance wanted) {
    if (wanted == stance) return true;
    const float height = wanted == Stance::Standing   ? standHeight
                         : wanted == Stance::Crouched ? crouchHeight
                                                      : proneHeight;
    // A refusal leaves stance, capsule and flags as they were, so the player stays low until a
    // later call finds room.
    if (!HasHeadRoom(height)) return false;
    stance = wanted;
    ApplyCapsule(height);
    crouched = stance == Stance::Crouched;
    prone = stance == Stance::Prone;
    return true;
}

float PlayerMotor::TargetSpeed() const {
    if (stance == Stance::Prone) return proneSpeed;
    if (stance == Stance::Crouched) return crouchSpeed;
    return sprinting ? sprintSpeed : walkSpeed;
}

void PlayerMotor::Teleport(glm::vec3 position, float yawDegrees) {
    GetTransform().SetPosition(position);
    GetTransform().SetRotation(engine::Transform::FromEuler({0.0f, yawDegrees, 0.0f}));
    // The look's yaw has to change too, or the next Update would turn the body back to the old
    // heading.
    if (look) look->SetYawPitch(yawDegrees, 0.0f);
    velocity = glm::vec3(0.0f);
    // Restarts the fall measurement here; with the old peak, a teleport downwards would count as a
    // fall.
    airPeakY_ = position.y;
    fallingDistance = 0.0f;
    lastDropTime = Time().GameTime();
}

void PlayerMotor::Update() {
    const float dt = Time().DeltaTime();
    // Also guards the divisions by dt further down.
    if (dt <= 0.0f) return;
    PlayerInput* input = input_.Get();
    if (input) input->Refresh();
    engine::Transform& t = GetTransform();

    // The body faces where the view looks, except while the third-person camera orbits
    // around it: then the look turns the camera alone and the body keeps its heading.
    if (look && !(look->thirdPerson && look->idleRotate))
        t.SetRotation(engine::Transform::FromEuler({0.0f, look->rotationX, 0.0f}));

    inputX = input ? input->moveX : 0.0f;
    inputY = input ? input->moveY : 0.0f;
    glm::vec2 wish(inputX, inputY);
    // Only longer vectors are shortened: a full diagonal of (1, 1) becomes (0.71, 0.71), while a
    // half push of a stick keeps its half speed.
    if (glm::length(wish) > 1.0f) wish = glm::normalize(wish);

    // Stances: the crouch and prone buttons toggle; a jump from low stands up first.
    if (input && input->crouchPressed)
        SetStance(stance == Stance::Crouched ? Stance::Standing : Stance::Crouched);
    if (input && input->pronePressed)
        SetStance(stance == Stance::Prone ? Stance::Standing : Stance::Prone);
    bool jumpWanted = input && input->jumpPressed;
    if (jumpWanted && stance != Stance::Standing) {
        // One press rises one stance, so getting up from prone takes two presses and the third
        // jumps. The press is used up even when a ceiling blocks the change.
        SetStance(stance == Stance::Prone ? Stance::Crouched : Stance::Standing);
        jumpWanted = false;
    }

    // Reads grounded as the previous frame's move left it. A full forward diagonal has wish.y 0.71
    // and still sprints.
    sprinting =
        input && input->sprintHeld && wish.y > 0.5f && stance == Stance::Standing && grounded;

    float speed = TargetSpeed();
    if (wish.y < 0.0f) speed *= backwardFactor;
    const glm::vec3 forward = t.Forward();
    const glm::vec3 right = t.Right();
    glm::vec3 wanted = (right * wish.x + forward * wish.y) * speed;
    wanted.y = 0.0f;

    const float rate = grounded ? acceleration : acceleration * airControl;
    // Capped at 1 so that a long frame reaches the wanted velocity instead of overshooting it.
    const float blend = std::min(1.0f, rate * dt);
    glm::vec3 horizontal(velocity.x, 0.0f, velocity.z);
    horizontal += (wanted - horizontal) * blend;

    const auto* physics = GetWorld().System<engine::PhysicsWorld>();
    const float gravity = (physics ? physics->Gravity().y : -9.81f) * gravityScale;
    bool jumped = false;
    // On the ground this gives a small downward speed, which keeps the capsule pressed to the
    // floor so that Move can go on reporting Below.
    velocity.y = BodyFall::Step(velocity.y, grounded, jumpWanted, jumpSpeed, gravity, dt, jumped);
    if (jumped) jumping = true;
    velocity.x = horizontal.x;
    velocity.z = horizontal.z;

    engine::CollisionFlags flags = engine::CollisionFlags::None;
    const glm::vec3 before = t.Position();
    if (bodyCapsule) {
        flags = bodyCapsule->Move(velocity * dt);
    } else {
        t.SetPosition(before + velocity * dt);
    }
    glm::vec3 after = t.Position();
    if (engine::Any(flags, engine::CollisionFlags::Sides)) {
        // Against a wall: keep only what the wall let through. A ledge above the step
        // height can throw the capsule back off its edge; the body holds its ground
        // instead, so walking into a crate never shakes the view.
        const glm::vec2 moved(after.x - before.x, after.z - before.z);
        const glm::vec2 pushed(wanted.x, wanted.z);
        // A negative dot product means the body ended up going against the wish: wanted (3, 0)
        // with moved (-0.02, 0) gives -0.06.
        if (glm::dot(moved, pushed) < 0.0f && bodyCapsule) {
            // Only the sideways part is undone: a jump or a fall against the wall goes on.
            t.SetPosition(before);
            velocity.x = velocity.z = 0.0f;
            // The second move's flags replace the first's, so grounded reflects the final
            // position; Sides is put back because the wall was still met.
            flags =
                bodyCapsule->Move({0.0f, velocity.y * dt, 0.0f}) | engine::CollisionFlags::Sides;
            after = t.Position();
        } else {
            // Taking speed from the real displacement stops it building up against the wall: 0.01
            // covered in 1/60 s leaves 0.6. Sliding along the wall keeps its speed.
            velocity.x = moved.x / dt;
            velocity.z = moved.y / dt;
        }
    }
    grounded = engine::Any(flags, engine::CollisionFlags::Below);
    // Without this the body would hang under the ceiling until gravity had used up the rest of the
    // jump speed.
    if (engine::Any(flags, engine::CollisionFlags::Above) && velocity.y > 0.0f) velocity.y = 0.0f;

    if (grounded) {
        // The take-off frame may still report Below while the body is rising, so the jump ends
        // only once vertical speed is no longer positive.
        if (velocity.y <= 0.0f) jumping = false;
        fallingDistance = 0.0f;
        airPeakY_ = after.y;
    } else {
        airPeakY_ = std::max(airPeakY_, after.y);
        // Measured from the highest point in the air, not from the take-off: rising from 0 to 1.2
        // and dropping to -1 gives 2.2. The landing frame has already reset it to 0, so whoever
        // needs the drop must keep the value from the frame before.
        fallingDistance = airPeakY_ - after.y;
    }
    // Uses the distance covered rather than the input, so pushing against a wall does not count as
    // moving.
    const glm::vec2 flat((after.x - before.x) / dt, (after.z - before.z) / dt);
    moving = glm::length(flat) > 0.25f;

    // Lean and eye height.
    const float leanTarget =
        input ? (input->leanRightHeld ? 1.0f : 0.0f) - (input->leanLeftHeld ? 1.0f : 0.0f) : 0.0f;
    // Both lean buttons together cancel out, and sprinting eases the body upright at the same
    // leanSpeed instead of snapping it.
    leanAmount = MoveTowards(leanAmount, sprinting ? 0.0f : leanTarget, leanSpeed * dt);
    leanPos = leanAmount * leanDistance;
    // Closes a share of the remaining gap each frame, quick at first and then slower; the cap
    // keeps a long frame from passing the target.
    midPos += (EyeHeightFor(stance) - midPos) * std::min(1.0f, stanceSpeed * dt);
    if (leanPoint) leanPoint->transform.SetLocalPosition({leanPos, midPos, 0.0f});
}

}  // namespace framework
