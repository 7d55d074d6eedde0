#pragma once
// PlayerMotor: the player's body: walk, sprint, crouch, prone, jump and lean, moved with
// the CharacterController on the same object. It turns the body to the look yaw of the
// LookController (not while the third-person camera orbits it) and moves relative to it; gravity
// and the jump are its own. Stance changes resize the capsule (feet stay put) and refuse to stand
// up under a ceiling.
//
// Hooks: Start (finds its parts), Update (reads PlayerInput, moves). What NPCs and the
// game's camera read are the public fields under "state"; units are metres, seconds of
// game time and metres per second.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class CharacterController;
class SceneObject;
class SphereCollider;
}  // namespace engine

namespace framework {

class LookController;
class PlayerInput;

class PlayerMotor : public engine::Component {
public:
    enum class Stance { Standing, Crouched, Prone };

    // --- settings ---
    float walkSpeed = 4.5f;
    float sprintSpeed = 7.0f;
    float crouchSpeed = 2.2f;
    float proneSpeed = 1.0f;
    float backwardFactor = 0.75f;  // share of the speed kept walking backwards
    float acceleration = 14.0f;    // how fast velocity follows input on the ground, 1/s
    float airControl = 0.25f;      // share of `acceleration` in the air
    float jumpSpeed = 5.2f;        // upward speed of a jump (about 1.1 m high)
    float gravityScale = 1.6f;     // of the physics gravity: a snappier fall than a ball's
    float standHeight = 1.8f;      // capsule heights
    float crouchHeight = 1.15f;
    float proneHeight = 0.6f;
    float standEyeHeight = 1.6f;  // camera height above the feet, per stance
    float crouchEyeHeight = 0.95f;
    float proneEyeHeight = 0.38f;
    float leanDistance = 0.45f;  // sideways head offset at full lean
    float leanSpeed = 4.0f;      // lean amount per second
    float stanceSpeed = 6.0f;    // how fast the eye height follows a stance change, 1/s

    // --- references (set by the template; found at Start when empty) ---
    engine::Handle<engine::CharacterController> bodyCapsule;
    engine::Handle<engine::SceneObject> leanPoint;  // marks the head while leaning
    engine::Handle<engine::SphereCollider> leanCollider;
    engine::Handle<LookController> look;
    // The object the player rides when it is parented (a vehicle, a lift); none by default.
    engine::Handle<engine::SceneObject> mainObject;

    // --- state (read by NPC perception and the camera) ---
    Stance stance = Stance::Standing;
    bool crouched = false;
    bool prone = false;
    bool sprinting = false;  // sprint active: held, moving forward, standing, on the ground
    bool moving = false;     // horizontal speed above a walk's crawl
    bool grounded = false;
    bool jumping = false;          // from a jump until it lands
    bool swimming = false;         // set by water volumes; the motor itself never swims
    float fallingDistance = 0.0f;  // metres dropped since the highest point of this fall
    float leanAmount = 0.0f;       // -1 full left .. 1 full right, 0 upright
    float leanPos = 0.0f;          // metres of the lean to the right (negative: left)
    float midPos = 1.6f;           // current eye height above the feet (smoothed)
    float camDampSpeed = 0.1f;     // smoothing time the camera uses for midPos, seconds
    float inputX = 0.0f;           // sideways input, -1..1
    float inputY = 0.0f;           // forward input, -1..1
    double lastDropTime = -100.0;  // last Teleport (a spawn): NPCs are deaf for a moment
    glm::vec3 velocity{0.0f};      // world m/s

    void Start() override;
    void Update() override;

    float CapsuleHeight() const;
    // Places the player (a spawn, a scripted move): no smoothing of the fall, no velocity.
    void Teleport(glm::vec3 position, float yawDegrees);
    // Asks for a stance; false (and no change) when there is no head room for it.
    bool SetStance(Stance wanted);

private:
    bool HasHeadRoom(float height) const;
    void ApplyCapsule(float height);
    float TargetSpeed() const;
    float EyeHeightFor(Stance s) const;

    engine::Handle<PlayerInput> input_;
    float airPeakY_ = 0.0f;
    float standStepOffset_ = 0.3f;
};

}  // namespace framework
