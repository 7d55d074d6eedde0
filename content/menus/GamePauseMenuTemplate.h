#pragma once
// GamePauseMenuTemplate: the pause menu, "Menus/GamePauseMenu" (root tagged "PausedMenu",
// GamePausedMenuListener), over the stopped game: the cash ("PauseCash"), Resume, Restart,
// Menu, the grenade and medikit shops, Settings where that screen exists, and the loading
// panel and loader of the way back to the menu scene.
namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

class GamePauseMenuTemplate {
public:
    static engine::SceneObject& Build(engine::World& world, engine::SceneObject* parent);
};

}  // namespace content
