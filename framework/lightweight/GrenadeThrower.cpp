/*
 * Runs a grenade throw in two halves joined by a message. Throw, run by the weapon, activates the
 * thrower and broadcasts "throwstuff"; ThrowStuff answers by playing the clip and starting
 * Release, which launches the grenade and takes one from the selector's count. Throw meanwhile
 * waits out the clip and deactivates the object, so the release has to come before the clip ends.
 */
#include "framework/lightweight/GrenadeThrower.h"

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "framework/lightweight/GunSelector.h"
#include "framework/weapons/Grenade.h"

namespace framework {

void GrenadeThrower::OnCreate() {
    On("throwstuff", &GrenadeThrower::ThrowStuff);
    if (!selector) selector = Object().GetComponentInParent<GunSelector>();
}

void GrenadeThrower::ThrowStuff() {
    if (auto* animation = Object().GetComponent<engine::Animation>()) animation->Play(kThrowClip);
    StartRoutine("Release", Release());
}

engine::Routine GrenadeThrower::Release() {
    co_await engine::Wait::Seconds(releaseTime);
    GunSelector* set = selector.Get();
    // Tested after the wait because the selector may be gone or the count changed by now; the clip
    // has played, but nothing is launched or counted.
    if (!set || set->grenades < 1) co_return;
    engine::World& world = GetWorld();
    const engine::Camera* camera = engine::Camera::Main(world);
    const engine::Transform& aim = camera ? camera->GetTransform() : GetTransform();
    const glm::vec3 forward = aim.Forward();
    const glm::vec3 start = aim.Position() + forward * 0.6f + aim.Right() * 0.15f;
    // The lift is along world up whatever the aim: with the defaults a level view gives 13 forward
    // and 4 up, a view straight up gives 17 up.
    Grenade& grenade = Grenade::Launch(
        world, start, forward * throwSpeed + glm::vec3(0.0f, throwLift, 0.0f), &set->Object());
    grenade.fuseTime = fuseTime;
    grenade.radius = blastRadius;
    grenade.damage = blastDamage;
    grenade.force = blastForce;
    --set->grenades;
    ++thrown;
}

float GrenadeThrower::ThrowLength(const engine::SceneObject& throwerObject) {
    const auto* animation = throwerObject.GetComponent<engine::Animation>();
    return animation && animation->GetClip(kThrowClip) ? animation->Length(kThrowClip) : 0.0f;
}

engine::Routine GrenadeThrower::Throw(engine::Handle<engine::SceneObject> throwerObject) {
    if (!throwerObject) co_return;
    throwerObject->SetActive(true);
    throwerObject->BroadcastMessage("throwstuff");
    co_await engine::Wait::Seconds(ThrowLength(*throwerObject));
    // The object may have been destroyed during the wait, so the handle is tested again.
    if (throwerObject) throwerObject->SetActive(false);
}

}  // namespace framework
