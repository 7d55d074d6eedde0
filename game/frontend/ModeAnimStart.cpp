/*
 * Looks the animator up afresh on each enable, so a missing menu leaves the handle empty and
 * nothing is rebound.
 */
#include "game/frontend/ModeAnimStart.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace game {

void ModeAnimStart::OnEnable() {
    engine::SceneObject* menu = GetWorld().FindWithTag("ModeMenu");
    anim = menu ? menu->GetComponent<engine::Animator>() : nullptr;
    if (engine::Animator* animator = anim.Get()) animator->Rebind();
}

}  // namespace game
