/*
 * Damage by message, hit or direct call ends in ApplyDamage, which counts hitPoints down until
 * Break swaps the object for its pieces.
 */
#include "framework/props/BreakableProp.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace framework {

void BreakableProp::OnCreate() {
    On("Damage", &BreakableProp::ApplyDamage);
}

void BreakableProp::ApplyDamage(float amount) {
    if (broken_ || amount <= 0.0f) return;
    // Two hits of 25 on the default 40 leave 15, then -10, which breaks it.
    hitPoints -= amount;
    if (hitPoints <= 0.0f) Break();
}

void BreakableProp::TakeDamage(const DamageInfo& info) {
    ApplyDamage(info.amount);
}

void BreakableProp::Break() {
    if (broken_) return;
    // Set before the world calls, so any damage or Break call they cause does nothing.
    broken_ = true;
    engine::World& world = GetWorld();
    const engine::Transform& t = GetTransform();
    if (!brokenTemplate.empty())
        world.Instantiate(brokenTemplate, t.Position(), t.Rotation(), Object().Parent());
    if (auto* audio = world.System<engine::AudioSystem>(); audio && !breakClip.empty()) {
        if (auto clip = audio->Clips().Find(breakClip))
            engine::AudioSource::PlayClipAtPoint(world, clip, t.Position());
    }
    world.Destroy(&Object());
}

}  // namespace framework
