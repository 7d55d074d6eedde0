/*
 * Drives a hand-held knife from a per-frame poll of input. Update eases the cameras and the
 * knife's pose first, then hands held buttons to doswitch and fire, which both turn back while a
 * clip plays. A stab and a grenade throw outlast the frame, so they run as routines. The retract
 * flag links the throw to the pose: setThrowGrenade raises it, Update reads it, and OnDisable,
 * onstart and doNormal can also clear it. isA picks the clip set used for stabbing, switching and
 * hiding.
 */
#include "game/player/knife.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "framework/lightweight/GrenadeThrower.h"
#include "framework/lightweight/GunSelector.h"
#include "framework/lightweight/MeleeRay.h"
#include "framework/lightweight/PlayerMovement.h"

namespace game {

namespace {

// Moves at most maxStep along the straight line and lands exactly on the target, so the pose
// cannot overshoot. From 0 to 3 on one axis with a step of 0.04 it gives 0.04; with 0.03 left it
// returns the target itself. The tiny-length test keeps a near-zero gap from being used as a
// divisor.
glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
    const glm::vec3 gap = to - from;
    const float length = glm::length(gap);
    if (length <= maxStep || length < 1e-6f) return to;
    return from + gap / length * maxStep;
}

// The clamp on t holds the result between a and b, so a long frame ends on b instead of passing
// it.
float Lerp(float a, float b, float t) {
    return a + (b - a) * glm::clamp(t, 0.0f, 1.0f);
}

// A button held, or an axis of that name past 0.1 (a trigger on a pad).
bool Pressed(const engine::Input& input, const char* name) {
    if (input.HasButton(name) && input.GetButton(name)) return true;
    return input.HasAxis(name) && input.GetAxis(name) > 0.1f;
}

}  // namespace

void knife::OnCreate() {
    On("doRetract", &knife::doRetract);
    On("doNormal", &knife::doNormal);
    // This lookup may leave weaponfirer empty; onstart tries again. playercontrol has no second
    // try, and without it Update never takes the run pose.
    if (rayfirer) weaponfirer = rayfirer->GetComponent<framework::MeleeRay>();
    if (player) playercontrol = player->GetComponent<framework::PlayerMovement>();
    myanimation = Object().GetComponent<engine::Animation>();
}

void knife::Start() {
    if (engine::Animation* animation = myanimation.Get()) animation->Stop();
    onstart();
}

void knife::OnDisable() {
    // Put away mid-throw: the routine stops here, the thrower must not stay out.
    if (retract && grenadethrower) grenadethrower->SetActive(false);
    // The stopped routine can no longer clear the flag, and a flag left set would make Update keep
    // pulling the knife to retractPos once it is enabled again.
    retract = false;
}

// Any clip on the Animation counts, including the ready and switch clips, so those also hold off
// stabs and throws. Without an Animation the knife is never busy.
bool knife::Busy() const {
    const engine::Animation* animation = myanimation.Get();
    return animation && animation->IsPlaying();
}

// Brings the knife to its starting state, both from Start and whenever doNormal takes it back in
// hand. Sounds and clips are stopped before the ready ones play, and the grip ends as A whatever
// it was before.
void knife::onstart() {
    if (engine::AudioSource* a = myAudioSource.Get()) a->Stop();
    if (engine::AudioSource* a = fireAudioSource.Get()) a->Stop();
    retract = false;
    if (engine::Animation* animation = myanimation.Get()) animation->Stop();
    if (!weaponfirer && rayfirer) weaponfirer = rayfirer->GetComponent<framework::MeleeRay>();
    // The knife's own values overwrite those on the ray each time it is readied, so changes to
    // these fields during play reach the ray only at the next onstart.
    if (framework::MeleeRay* ray = weaponfirer.Get()) {
        ray->inaccuracy = inaccuracy;
        ray->damage = damage;
        ray->range = range;
        ray->force = force;
        ray->projectileCount = 1;
    }
    // Runs only while inventory is empty, so the ammunition call is made once, when the selector
    // is first found, and not on later readyings.
    if (!inventory && player) {
        inventory = player->GetComponent<framework::GunSelector>();
        if (framework::GunSelector* selector = inventory.Get())
            selector->InitializeCurrentWeaponAmmo(-1);
    }
    if (framework::GunSelector* selector = inventory.Get()) selector->ShowAim(false);
    if (engine::AudioSource* a = myAudioSource.Get()) {
        a->clip = readySound;
        a->loop = false;
        a->Play();
    }
    if (engine::Animation* animation = myanimation.Get(); animation && readytoA)
        animation->Play(readytoA->Name());
    isA = true;
}

void knife::Update() {
    const float dt = Time().DeltaTime();
    const float step = speed * dt;
    framework::GunSelector* selector = inventory.Get();
    // Written every frame, so a count set elsewhere does not last while the knife updates.
    if (selector) selector->currentAmmo = 0;

    // Both fields of view are worked out first, then set.
    engine::Camera* mainCamera = engine::Camera::Main(GetWorld());
    engine::Camera* weaponCamera = weaponcamera.Get();
    // The factor is taken from the current value each frame, so the view closes in quickly and
    // then slows. At 75 degrees with a normal of 65 and a 0.02 s frame, the factor is 0.04 and the
    // next value is 74.6.
    const float mainFov = mainCamera ? Lerp(mainCamera->FieldOfView(), normalFOV, 2.0f * dt) : 0.0f;
    const float weaponFov =
        weaponCamera ? Lerp(weaponCamera->FieldOfView(), weaponnormalFOV, 2.0f * dt) : 0.0f;
    if (mainCamera) mainCamera->SetFieldOfView(mainFov);
    if (weaponCamera) weaponCamera->SetFieldOfView(weaponFov);

    const engine::Input* input = GetWorld().System<engine::Input>();
    // The time test is strict: after a throw at 10.0 s the next needs a time above 11.0 s. The
    // grenade count is only read here, not lowered.
    if (input && selector && input->HasButton("ThrowGrenade") && input->GetButton("ThrowGrenade") &&
        !Busy() && selector->grenades >= 1 &&
        Time().TimeSinceLevelLoad() > selector->lastGrenadeTime + kThrowGap) {
        // Stamped before the routine starts, so a button still held on the next frame fails the
        // time test and cannot start a second throw.
        selector->lastGrenadeTime = Time().TimeSinceLevelLoad();
        StartRoutine("setThrowGrenade", setThrowGrenade());
    }

    engine::Transform& t = GetTransform();
    const framework::PlayerMovement* movement = playercontrol.Get();
    // A throw takes priority over running, and moves at double pace: with speed 2 and a 0.02 s
    // frame, step is 0.04 and the knife moves up to 0.08 units. wantedrotation is left alone, so
    // the knife keeps turning toward whichever pose was last chosen.
    if (retract) {
        t.SetLocalPosition(MoveTowards(t.LocalPosition(), retractPos, 2.0f * step));
    } else if (movement && movement->running) {
        t.SetLocalPosition(MoveTowards(t.LocalPosition(), runposition, step));
        wantedrotation = glm::vec3(runXrotation, runYrotation, 0.0f);
    } else {
        wantedrotation = glm::vec3(0.0f);
        t.SetLocalPosition(MoveTowards(t.LocalPosition(), normalposition, step));
    }
    // Turns by a share of the remaining angle, 0.12 with a step of 0.04. The clamp stops a long
    // frame from turning past the wanted rotation.
    t.SetLocalRotation(glm::slerp(t.LocalRotation(), engine::Transform::FromEuler(wantedrotation),
                                  glm::clamp(3.0f * step, 0.0f, 1.0f)));

    // Placed after the easing, so the pose and cameras still settle when there is no input system.
    if (!input) return;
    // Aim goes before Fire1: with both held, a switch clip that has begun playing makes fire
    // return in the same frame.
    if (Pressed(*input, "Aim")) doswitch();
    if (Pressed(*input, "Fire1")) fire();
}

void knife::doswitch() {
    engine::Animation* animation = myanimation.Get();
    // Pressed reports a held button every frame, so this test is what spaces the switches; keeping
    // Aim down switches again after the clip ends.
    if (Busy()) return;
    // isA still holds the grip being left, so leaving A plays switchB. The flag flips even when
    // that clip is not set.
    if (isA) {
        if (animation && switchB) animation->Play(switchB->Name());
        isA = false;
    } else {
        if (animation && switchA) animation->Play(switchA->Name());
        isA = true;
    }
    if (engine::AudioSource* a = myAudioSource.Get(); a && readySound)
        a->PlayOneShot(readySound, 1.0f);
}

void knife::fire() {
    if (Busy()) return;
    // The list is tested first because the random index is used directly, and an empty list has no
    // valid one.
    if (engine::AudioSource* a = fireAudioSource.Get(); a && !fireSounds.empty()) {
        a->clip = fireSounds[static_cast<std::size_t>(
            Rand().Range(0, static_cast<int>(fireSounds.size())))];
        // Varies the pitch slightly around normal: a random value of 0 gives 0.98 and 0.5 gives
        // 1.03.
        a->pitch = 0.98f + Rand().Value() * 0.1f;
        a->Play();
    }
    const std::vector<engine::AnimationClipPtr>& anims = isA ? fireAnimsA : fireAnimsB;
    if (engine::Animation* animation = myanimation.Get(); animation && !anims.empty()) {
        const auto& clip =
            anims[static_cast<std::size_t>(Rand().Range(0, static_cast<int>(anims.size())))];
        if (clip) animation->Play(clip->Name());
    }
    // Started whether or not a sound or clip was found, so a knife without stab clips still
    // strikes.
    StartRoutine(firedelayed(kStrikeDelay));
}

engine::Routine knife::firedelayed(double waitTime) {
    co_await engine::Wait::Seconds(waitTime);
    // The handle is read after the wait, so a ray that is gone by then is skipped.
    if (framework::MeleeRay* ray = weaponfirer.Get()) ray->MeleeFire();
}

// retract stays set for the whole throw, which is how Update knows to hold the knife back. It
// drops only when the awaited throw finishes, unless other code clears it sooner.
engine::Routine knife::setThrowGrenade() {
    retract = true;
    co_await framework::GrenadeThrower::Throw(grenadethrower);
    retract = false;
}

void knife::doRetract() {
    engine::Animation* animation = myanimation.Get();
    // Picks the hide clip for the current grip. The retract flag is not set, so the clip alone
    // shows the knife going away and the position easing carries on as before.
    const engine::AnimationClipPtr& hide = isA ? hideA : hideB;
    if (animation && hide) animation->Play(hide->Name());
}

void knife::doNormal() {
    retract = false;
    onstart();
}

}  // namespace game
