#pragma once
// PlayerMovement: the lightweight weapon set's player controller: walk, run, jump and
// crouch on the CharacterController of its object, and ladder climbing. The body turns to
// the look's yaw (the LookController on the head) and the head sits at the stance's eye
// height.
//
// Climbing: a ladder writes the ladder fields below every physics step while the player is
// in its trigger, and clears `climbing` when the player leaves it. While climbing there is
// no gravity. The forward input moves along climbDirection: up while the player faces the
// ladder, down while it faces away (the back input the other way). The body is held on the
// ladder's line at ladderPosition, never pulled back from the ladder toward the climb's far
// side, and climbing up leans into the ladder, so over its top the player steps onto what
// it leads to. Standing on the ground, backing off walks away; a jump lets go of the ladder
// for a moment.
//
// Hooks: Start (finds its parts), Update (reads PlayerInput, moves). Metres, seconds, m/s.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class CharacterController;
class SceneObject;
}  // namespace engine

namespace framework {

class LookController;
class PlayerInput;

class PlayerMovement : public engine::Component {
public:
    // --- settings ---
    float walkSpeed = 4.2f;
    float runSpeed = 6.8f;
    float crouchSpeed = 2.0f;
    float backwardFactor = 0.75f;  // share of the speed kept walking backwards
    float acceleration = 14.0f;    // how fast velocity follows input on the ground, 1/s
    float airControl = 0.25f;      // share of `acceleration` in the air
    float jumpSpeed = 5.0f;
    float gravityScale = 1.6f;  // of the physics gravity
    float standHeight = 1.8f;   // capsule heights
    float crouchHeight = 1.1f;
    float standEyeHeight = 1.6f;  // head height above the feet
    float crouchEyeHeight = 0.95f;
    float stanceSpeed = 8.0f;    // how fast the head follows a stance change, 1/s
    float climbSpeed = 2.4f;     // along the ladder
    float climbLean = 1.5f;      // into the ladder while climbing up
    float holdStrength = 12.0f;  // how fast the body settles on the ladder's line, 1/s
    float letGoTime = 0.6f;      // seconds a jump off a ladder keeps it from catching

    // --- references (set by the template; found at Start when empty) ---
    engine::Handle<engine::CharacterController> body;
    engine::Handle<LookController> look;
    engine::Handle<engine::SceneObject> head;  // the camera rig, a child of this object

    // --- the ladder's state, written by the ladder every physics step ---
    bool climbing = false;
    glm::vec3 climbDirection{0.0f, 1.0f, 0.0f};  // unit, bottom to top
    glm::vec3 ladderPosition{0.0f};              // the point of the ladder at the player's height
    glm::vec3 ladderForward{0.0f, 0.0f, 1.0f};   // the way a climber faces
    glm::quat ladderRotation{1.0f, 0.0f, 0.0f, 0.0f};

    // --- state ---
    bool running = false;  // run held, moving forward, standing on the ground, not climbing
    bool crouched = false;
    bool grounded = false;
    bool jumping = false;
    bool moving = false;
    float eyeHeight = 1.6f;  // current head height above the feet (eased)
    glm::vec3 velocity{0.0f};

    void Start() override;
    void Update() override;

    // On a ladder now: its trigger holds the player and no jump has let go of it.
    bool OnLadder() const;
    // Places the player (a spawn): no velocity, the look turned to `yawDegrees`.
    void Teleport(glm::vec3 position, float yawDegrees);
    // Crouches or stands; false (and no change) when there is no head room to stand.
    bool SetCrouched(bool crouch);

private:
    void Walk(float dt, const PlayerInput* input);
    void Climb(float dt, const PlayerInput* input);
    void ApplyHeight(float height);

    engine::Handle<PlayerInput> input_;
    double letGoUntil_ = -1.0;
    float standStepOffset_ = 0.3f;
};

}  // namespace framework
