#pragma once
// HostageTemplate: the hostage as a template ("NPC/Hostage"): a civilian figure (shirt,
// trousers, shoes and hair; no helmet, vest or gun), kneeling with its hands tied while
// it is a captive (HostageBonds, the animator's "Bound"), hands up while it stands, with
// an animator whose states follow the agent's "AnimState" (0 Idle, 1 Walk, 2 Run, 3 and the
// "Attack" trigger: a two-handed shove), a navigation agent, its health (NpcVitals), a body
// the rounds of either side hit, and a minimap dot of the hostage colour. Its AI is
// friendly, answers the player's use, never starts a fight (no gun, no sight range: a
// civilian keeps its head down), and speaks and steps with the synthesised civilian voice
// and light shoes. The root is tagged "npcMove", which the mission manager counts.
#include <memory>

namespace engine {
class AnimatorController;
class SceneObject;
class World;
}  // namespace engine

namespace content {

class HostageTemplate {
public:
    static constexpr const char* kPath = "NPC/Hostage";
    static constexpr int kLooks = 4;  // sets of clothes

    static void Register(engine::World& world);
    // One hostage under `parent`, in the clothes of `look` (wrapped to kLooks). Call inside
    // a World::Batch (a template instantiation is one).
    static engine::SceneObject& Build(engine::World& world, engine::SceneObject* parent,
                                      int look = 0);
    // The animator's states and transitions, shared by every hostage.
    static std::shared_ptr<const engine::AnimatorController> Controller();
};

}  // namespace content
