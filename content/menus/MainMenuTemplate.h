#pragma once
// MainMenuTemplate: the main menu: title, cash, Play and Armory, the side buttons whose screens
// exist, Quit, and the exit confirmation.
namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

class MainMenuTemplate {
public:
    static engine::SceneObject& Build(engine::World& world, engine::SceneObject* parent);
};

}  // namespace content
