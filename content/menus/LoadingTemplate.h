#pragma once
// LoadingTemplate: the loading template: reloads the scene of Constants::sceneToLoad behind a plain
// loading screen.
namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

class LoadingTemplate {
public:
    static engine::SceneObject& Build(engine::World& world, engine::SceneObject* parent);
};

}  // namespace content
