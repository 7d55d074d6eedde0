#pragma once
// BodyFall: the up-and-down speed of a walking body over one frame, the same for every
// player controller: on the ground it is held down a little (so the body follows slopes and
// steps down) unless a jump launches it; in the air gravity pulls it. Header-only.
namespace framework {

class BodyFall {
public:
    // The vertical speed after `dt` seconds; `jumped` is set when the jump took off.
    static float Step(float verticalSpeed, bool grounded, bool jumpWanted, float jumpSpeed,
                      float gravity, float dt, bool& jumped) {
        jumped = false;
        if (grounded && verticalSpeed <= 0.0f) {
            if (!jumpWanted) return -2.0f;
            jumped = true;
            return jumpSpeed;
        }
        return verticalSpeed + gravity * dt;
    }
};

}  // namespace framework
