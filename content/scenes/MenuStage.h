#pragma once
// MenuStage: what stands behind the main menu in the menu scene: an outpost at dusk that
// the menu camera circles slowly (RotateCamers; a finger spins it) and a helicopter that
// flies in and keeps circling the outpost (chopperMove chasing a waypoint carried round
// by a Rotate_Move, its rotors turning by Rotate_Move too). A radio on a crate glows when
// a pointer is over it (ButtonBehaviour).
namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

class MenuStage {
public:
    // Adds the stage around the scene's main camera `camera`.
    static void Build(engine::World& world, engine::SceneObject& camera);
};

}  // namespace content
