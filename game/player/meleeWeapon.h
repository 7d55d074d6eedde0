#pragma once
// meleeWeapon: the close-combat strike of a gun of the lightweight weapon set, on the object
// the gun's melee action sends the named message "melee" to (the gun's model, with its
// Animation). A strike plays a random strike animation with its sound at a slightly varied
// pitch and fires the gun's MeleeRay `firedelay` seconds later; a "melee" that comes while a
// strike still plays is ignored. The ray's damage, range and force are its own settings.
//
// Hooks: OnCreate (registers "melee", finds the animation and the ray). Talks to MeleeRay.
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class Animation;
class AudioSource;
class SceneObject;
}  // namespace engine

namespace framework {
class MeleeRay;
}

namespace game {

class meleeWeapon : public engine::Component {
public:
    engine::AudioClipPtr attackSound;
    engine::Handle<engine::AudioSource> myAudioSource;
    std::vector<engine::AnimationClipPtr> attackAnims;
    engine::Handle<engine::SceneObject> rayfirer;
    engine::Handle<framework::MeleeRay> weaponfirer;
    engine::Handle<engine::Animation> myanimation;
    float firedelay = 0.2f;  // seconds from the strike's start to the ray

    void OnCreate() override;

    void melee();

private:
    engine::Routine firedelayed(double waitTime);
};

}  // namespace game
