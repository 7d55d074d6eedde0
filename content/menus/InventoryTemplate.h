#pragma once
// InventoryTemplate: the armory: one gun at a time with its picture, name, price and lock, stat
// bars, primary and secondary buttons, buy, thumbnails of every gun, grenade, medikit and cash
// counts.
namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

class InventoryTemplate {
public:
    static engine::SceneObject& Build(engine::World& world, engine::SceneObject* parent);
};

}  // namespace content
