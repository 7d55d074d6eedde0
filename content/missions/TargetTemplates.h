#pragma once
// TargetTemplates: the four mission targets, "Targets/Rocket" (a rocket launcher on a
// truck), "Targets/25mm" (a twin anti-aircraft gun in a sandbag ring), "Targets/Radar" (a
// radar cabin with its dish) and "Targets/Truck" (a fuel tanker). Each is tagged
// "Explodeable" and carries its model (the main hull is the mesh of the target's own
// object), a collider, a minimap marker, a health bar floating over it, the target's
// ExplodeableObject and a BoomBox with the fire, light, sound, fragments, wreckage and smoke
// of EffectTemplates. The target's position is its middle (LevelBuilder's spawner height),
// where its blast starts.
#include <string>

namespace engine {
class World;
}

namespace content {

class TargetTemplates {
public:
    static constexpr int kKinds = 4;

    static void Register(engine::World& world);
    // By kind: 0 rocket, 1 25 mm, 2 radar, 3 truck; empty for another number.
    static std::string Path(int kind);
};

}  // namespace content
