#pragma once
// GrenadeThrower: throws the lightweight weapon set's grenades. It sits on an object of its
// own under the camera (a hand with a grenade) that stays inactive except while a throw is
// under way. The named message "throwstuff" starts a throw: it plays the "throwAnim" clip of
// its Animation, and `releaseTime` into it, when the GunSelector has a grenade left, a live
// Grenade (the player framework's: fuse, blast, shake) leaves the hand along the view with a
// lift, on a ballistic arc, and the count goes down by one.
//
// Throw() is the sequence a weapon of the set runs around it: activate the thrower, send
// "throwstuff" to it and its children, wait as long as "throwAnim" lasts, deactivate it.
//
// Hooks: OnCreate (registers "throwstuff", finds the selector in its parents).
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneObject;
}

namespace framework {

class GunSelector;

class GrenadeThrower : public engine::Component {
public:
    static constexpr const char* kThrowClip = "throwAnim";

    float releaseTime = 0.3f;  // seconds into the throw the grenade leaves the hand
    float throwSpeed = 13.0f;  // m/s along the view
    float throwLift = 4.0f;    // m/s upward on top
    float fuseTime = 2.5f;
    float blastRadius = 7.0f;
    float blastDamage = 200.0f;
    float blastForce = 12.0f;
    engine::Handle<GunSelector> selector;  // found in the parents when empty

    int thrown = 0;  // grenades thrown since the level started

    void OnCreate() override;

    // Answers "throwstuff".
    void ThrowStuff();
    // The whole throw as a weapon runs it; ends at once when there is no thrower.
    static engine::Routine Throw(engine::Handle<engine::SceneObject> throwerObject);
    // How long "throwAnim" lasts on that object's Animation; 0 without one.
    static float ThrowLength(const engine::SceneObject& throwerObject);

private:
    engine::Routine Release();
};

}  // namespace framework
