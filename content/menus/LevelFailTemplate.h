#pragma once
// LevelFailTemplate: the fail screen: Restart and Menu, its loading panel and loader.
namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

class LevelFailTemplate {
public:
    static engine::SceneObject& Build(engine::World& world, engine::SceneObject* parent);
};

}  // namespace content
