#include "framework/lightweight/PlayerMovement.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/player/BodyFall.h"
#include "framework/player/LookController.h"
#include "framework/player/PlayerInput.h"

namespace framework {

namespace {

constexpr int kPlayerLayer = 11;
constexpr engine::LayerMask kSolid =
    ~(engine::Layers::Bit(kPlayerLayer) | engine::Layers::Bit(engine::Layers::kIgnoreRaycast));
// Facing further from the ladder than this (a dot product) counts as facing away.
constexpr float kFacingAway = -0.25f;

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

}  // namespace

void PlayerMovement::Start() {
    if (!body) body = Object().GetComponent<engine::CharacterController>();
    if (!body)
        engine::Log::Warn("PlayerMovement on {}: no CharacterController; the player cannot move",
                          Object().Path());
    if (!look) look = Object().GetComponentInChildren<LookController>(true);
    input_ = Object().GetComponent<PlayerInput>();
    if (body) standStepOffset_ = body->stepOffset;
    ApplyHeight(standHeight);
    eyeHeight = standEyeHeight;
    if (head) head->transform.SetLocalPosition({0.0f, eyeHeight, 0.0f});
}

bool PlayerMovement::OnLadder() const {
    return climbing && Time().GameTime() >= letGoUntil_;
}

void PlayerMovement::Teleport(glm::vec3 position, float yawDegrees) {
    GetTransform().SetPosition(position);
    GetTransform().SetRotation(engine::Transform::FromEuler({0.0f, yawDegrees, 0.0f}));
    if (LookController* l = look.Get()) l->SetYawPitch(yawDegrees, 0.0f);
    velocity = glm::vec3(0.0f);
}

void PlayerMovement::ApplyHeight(float height) {
    engine::CharacterController* capsule = body.Get();
    if (!capsule) return;
    capsule->height = height;
    // A crouch steps lower: the step-up lift must not carry it into the ceiling it ducked
    // under.
    capsule->stepOffset = height < standHeight ? standStepOffset_ * 0.5f : standStepOffset_;
    capsule->radius = std::min(capsule->radius, height * 0.5f);
    capsule->center = glm::vec3(0.0f, height * 0.5f, 0.0f);  // the origin stays at the feet
}

bool PlayerMovement::SetCrouched(bool crouch) {
    if (crouch == crouched) return true;
    engine::CharacterController* capsule = body.Get();
    auto* physics = GetWorld().System<engine::PhysicsWorld>();
    if (!crouch && capsule && physics) {
        // Standing up needs the room above the crouched head.
        const float r = capsule->radius * 0.9f;
        const glm::vec3 top =
            GetTransform().Position() + glm::vec3(0.0f, capsule->height - r, 0.0f);
        if (physics->SphereCast(top, r, {0.0f, 1.0f, 0.0f}, standHeight - capsule->height + 0.02f,
                                kSolid, engine::QueryTriggers::Ignore))
            return false;
    }
    crouched = crouch;
    ApplyHeight(crouched ? crouchHeight : standHeight);
    return true;
}

void PlayerMovement::Update() {
    const float dt = Time().DeltaTime();
    if (dt <= 0.0f) return;
    PlayerInput* input = input_.Get();
    if (input) input->Refresh();

    if (LookController* l = look.Get())
        GetTransform().SetRotation(engine::Transform::FromEuler({0.0f, l->rotationX, 0.0f}));
    if (input && input->crouchPressed) SetCrouched(!crouched);

    const glm::vec3 before = GetTransform().Position();
    if (OnLadder()) {
        Climb(dt, input);
    } else {
        Walk(dt, input);
    }
    const glm::vec3 after = GetTransform().Position();
    moving = glm::length(glm::vec2(after.x - before.x, after.z - before.z)) / dt > 0.25f;
    running = running && !OnLadder();

    const float wantedEye = crouched ? crouchEyeHeight : standEyeHeight;
    eyeHeight += (wantedEye - eyeHeight) * std::min(1.0f, stanceSpeed * dt);
    if (engine::SceneObject* h = head.Get()) h->transform.SetLocalPosition({0.0f, eyeHeight, 0.0f});
}

void PlayerMovement::Walk(float dt, const PlayerInput* input) {
    engine::Transform& t = GetTransform();
    glm::vec2 wish(input ? input->moveX : 0.0f, input ? input->moveY : 0.0f);
    if (glm::length(wish) > 1.0f) wish = glm::normalize(wish);
    bool jumpWanted = input && input->jumpPressed;
    if (jumpWanted && crouched) {
        SetCrouched(false);  // a jump from a crouch stands up first
        jumpWanted = false;
    }
    running = input && input->sprintHeld && wish.y > 0.5f && !crouched && grounded;

    float speed = crouched ? crouchSpeed : running ? runSpeed : walkSpeed;
    if (wish.y < 0.0f) speed *= backwardFactor;
    glm::vec3 wanted = (t.Right() * wish.x + t.Forward() * wish.y) * speed;
    wanted.y = 0.0f;
    const float blend = std::min(1.0f, (grounded ? acceleration : acceleration * airControl) * dt);
    velocity.x += (wanted.x - velocity.x) * blend;
    velocity.z += (wanted.z - velocity.z) * blend;

    const auto* physics = GetWorld().System<engine::PhysicsWorld>();
    const float gravity = (physics ? physics->Gravity().y : -9.81f) * gravityScale;
    bool jumped = false;
    velocity.y = BodyFall::Step(velocity.y, grounded, jumpWanted, jumpSpeed, gravity, dt, jumped);
    if (jumped) jumping = true;

    engine::CollisionFlags flags = engine::CollisionFlags::None;
    const glm::vec3 before = t.Position();
    if (engine::CharacterController* capsule = body.Get()) {
        flags = capsule->Move(velocity * dt);
    } else {
        t.SetPosition(before + velocity * dt);
    }
    if (engine::Any(flags, engine::CollisionFlags::Sides)) {
        const glm::vec3 moved = t.Position() - before;
        velocity.x = moved.x / dt;
        velocity.z = moved.z / dt;
    }
    grounded = engine::Any(flags, engine::CollisionFlags::Below);
    if (engine::Any(flags, engine::CollisionFlags::Above) && velocity.y > 0.0f) velocity.y = 0.0f;
    if (grounded && velocity.y <= 0.0f) jumping = false;
}

void PlayerMovement::Climb(float dt, const PlayerInput* input) {
    const glm::vec3 into = Flat(ladderForward);
    if (input && input->jumpPressed) {
        // Let go: push off backwards and up, and do not catch the ladder again at once.
        letGoUntil_ = Time().GameTime() + letGoTime;
        velocity = -into * 2.5f + glm::vec3(0.0f, 3.0f, 0.0f);
        grounded = false;
        jumping = true;
        Walk(dt, nullptr);
        return;
    }
    const float facing = glm::dot(Flat(GetTransform().Forward()), into);
    const float forwardInput = input ? input->moveY : 0.0f;
    const float climb = forwardInput * (facing < kFacingAway ? -1.0f : 1.0f);
    if (grounded && climb <= 0.0f) {
        Walk(dt, input);  // at the foot of the ladder: back off, or stand
        return;
    }
    running = false;
    jumping = false;

    glm::vec3 move = climbDirection * (climb * climbSpeed * dt);
    // Held on the line: sideways always; along the climber's facing only when it has drifted
    // away from the ladder, so stepping over the top is never pulled back.
    glm::vec3 offset = ladderPosition - GetTransform().Position();
    offset.y = 0.0f;
    const float along = glm::dot(offset, into);
    const glm::vec3 correction = (offset - into * along) + into * std::max(along, 0.0f);
    move += correction * std::min(1.0f, holdStrength * dt);
    if (climb > 0.0f) move += into * (climbLean * dt);

    const glm::vec3 before = GetTransform().Position();
    engine::CollisionFlags flags = engine::CollisionFlags::None;
    if (engine::CharacterController* capsule = body.Get()) {
        flags = capsule->Move(move);
    } else {
        GetTransform().SetPosition(before + move);
    }
    velocity = (GetTransform().Position() - before) / dt;
    grounded = engine::Any(flags, engine::CollisionFlags::Below);
    // Climbing down onto the ground, the floor lifts the capsule out of its skin; that lift
    // is no upward speed, or the next walking step would fall off the ground and the ladder
    // would take the body back.
    if (grounded) velocity.y = std::min(velocity.y, 0.0f);
}

}  // namespace framework
