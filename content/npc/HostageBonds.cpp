/*
 * Reads the hostage's AI to decide whether it is bound, mirrors that in the animator, and switches
 * itself off once it is not.
 */
#include "content/npc/HostageBonds.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "game/npc/AI.h"

namespace content {

void HostageBonds::Start() {
    ai_ = Object().GetComponent<game::AI>();
    const game::AI* ai = ai_.Get();
    if (ai && ai->objectWithAnims)
        animator_ = ai->objectWithAnims->GetComponent<engine::Animator>();
    // Also writes false, so the animator starts in the right state.
    Set(ai && ai->captive && !ai->followPlayer && !ai->followed);
    if (!bound_) SetEnabled(false);
}

void HostageBonds::Update() {
    const game::AI* ai = ai_.Get();
    // A lost AI counts as a release too.
    if (bound_ && (!ai || !ai->captive || ai->followPlayer || ai->followed)) {
        Set(false);
        SetEnabled(false);  // freed for good
    }
}

void HostageBonds::Set(bool bound) {
    bound_ = bound;
    if (engine::Animator* animator = animator_.Get()) animator->SetBool("Bound", bound);
}

}  // namespace content
