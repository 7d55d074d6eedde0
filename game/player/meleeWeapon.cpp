/*
 * Turns a "melee" message into a sound, a random clip and a delayed ray. melee does the visible
 * part at once and leaves the hit to firedelayed, which waits before using the ray found in
 * OnCreate.
 */
#include "game/player/meleeWeapon.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "framework/lightweight/MeleeRay.h"

namespace game {

void meleeWeapon::OnCreate() {
    On("melee", &meleeWeapon::melee);
    myanimation = Object().GetComponent<engine::Animation>();
    if (rayfirer) weaponfirer = rayfirer->GetComponent<framework::MeleeRay>();
}

void meleeWeapon::melee() {
    engine::Animation* animation = myanimation.Get();
    if (animation && animation->IsPlaying()) return;
    // With no clips the index is -1: no animation plays, but the sound and the delayed ray still
    // follow.
    const int index =
        attackAnims.empty() ? -1 : Rand().Range(0, static_cast<int>(attackAnims.size()));
    if (engine::AudioSource* a = myAudioSource.Get()) {
        a->clip = attackSound;
        // A random value of 0 gives pitch 0.9 and 0.5 gives 0.95.
        a->pitch = 0.9f + Rand().Value() * 0.1f;
        a->Play();
    }
    if (animation && index >= 0 && attackAnims[static_cast<std::size_t>(index)])
        animation->Play(attackAnims[static_cast<std::size_t>(index)]->Name());
    StartRoutine(firedelayed(firedelay));
}

engine::Routine meleeWeapon::firedelayed(double waitTime) {
    co_await engine::Wait::Seconds(waitTime);
    if (framework::MeleeRay* ray = weaponfirer.Get()) ray->MeleeFire();
}

}  // namespace game
