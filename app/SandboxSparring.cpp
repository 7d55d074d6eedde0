/*
 * One endless routine marks a side in `flags` and then deals the damage, and Consume clears the
 * mark as it reads it, so a side's mark is reported once.
 */
#include "app/SandboxSparring.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "framework/player/PlayerVitals.h"

namespace app {

void SandboxSparring::Start() {
    StartRoutine("Spar", Spar());
}

bool SandboxSparring::Consume(framework::HitSide side) {
    bool& flag = flags[static_cast<int>(side)];
    const bool was = flag;
    flag = false;
    return was;
}

engine::Routine SandboxSparring::Spar() {
    using framework::HitSide;
    constexpr HitSide kTurn[] = {HitSide::Front, HitSide::Right, HitSide::Back, HitSide::Left};
    for (int i = 0;; ++i) {
        co_await engine::Wait::Seconds(interval);
        framework::PlayerVitals* vitals = player.Get();
        // A skipped round still advances `i`, so the turn moves on to the next side while the
        // player is dead.
        if (!vitals || vitals->dead) continue;
        flags[static_cast<int>(kTurn[i % 4])] = true;
        vitals->ApplyDamage(damage);
        ++hitsGiven;
        if (vitals->hitPoints < 30.0f) vitals->Heal(vitals->maxHitPoints);
    }
}

}  // namespace app
