/*
 * Damage that empties hitPoints lights a fuse instead of exploding the prop at once; when the fuse
 * ends, Detonate sets off the blast and removes the object.
 */
#include "framework/props/ExplosiveProp.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"

namespace framework {

void ExplosiveProp::OnCreate() {
    On("Damage", &ExplosiveProp::ApplyDamage);
}

void ExplosiveProp::ApplyDamage(float amount) {
    Hit(amount, nullptr, false);
}

void ExplosiveProp::TakeDamage(const DamageInfo& info) {
    Hit(info.amount, info.attacker, info.byPlayer);
}

void ExplosiveProp::Hit(float amount, engine::SceneObject* attacker, bool byPlayer) {
    if (exploded_ || amount <= 0.0f) return;
    hitPoints -= amount;
    // Once lit, further hits neither restart the fuse nor change the recorded attacker.
    if (hitPoints > 0.0f || lit_) return;
    lit_ = true;
    attacker_ = attacker;
    byPlayer_ = byPlayer;
    StartRoutine("Fuse", Fuse());
}

engine::Routine ExplosiveProp::Fuse() {
    // The max keeps the range from inverting: a fuseMin of 2 with a fuseMax of 1 waits 2 seconds.
    co_await engine::Wait::Seconds(Rand().Range(fuseMin, std::max(fuseMin, fuseMax)));
    Detonate();
}

void ExplosiveProp::Detonate() {
    if (exploded_) return;
    // Set before the blast, so damage it deals back to this prop is ignored.
    exploded_ = true;
    lit_ = true;
    engine::World& world = GetWorld();
    blast.Go(world, GetTransform().Position(), attacker_.Get(), byPlayer_, &Object());
    world.Destroy(&Object());
}

}  // namespace framework
