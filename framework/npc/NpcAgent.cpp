/*
 * Gives the shared agent base its position, aim point and liveness test, computed from the live
 * object on each call, and the step that enters it in the level's roster.
 */
#include "framework/npc/NpcAgent.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/npc/NpcRoster.h"

namespace framework {

glm::vec3 NpcAgent::Position() const {
    return GetTransform().Position();
}

bool NpcAgent::IsAlive() const {
    return IsActiveAndEnabled() && !IsDestroying() && !Object().IsDestroying();
}

glm::vec3 NpcAgent::AimPoint() const {
    const engine::Transform& t = GetTransform();
    return t.Position() + t.Up() * eyeHeight;
}

NpcRoster* NpcAgent::JoinRoster() {
    NpcRoster* roster = NpcRoster::Find(GetWorld());
    if (!roster) {
        engine::Log::Warn("{} on {}: no \"{}\" with an NpcRoster in the level; nobody lists it",
                          TypeName(), Object().Path(), NpcRoster::kObjectName);
        return nullptr;
    }
    // A second call leaves the single entry in place and just returns the roster again.
    roster->RegisterNPC(*this);
    return roster;
}

}  // namespace framework
