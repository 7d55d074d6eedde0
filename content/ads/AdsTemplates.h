#pragma once
// AdsTemplates: the ads controller ("AdsController": an object with the one um_AdsController,
// set up with the build's advertising game identifier) and the house advert the house ads
// service shows ("Ads/HouseVideo": a full-screen panel over every other screen).
namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

class AdsTemplates {
public:
    static void Register(engine::World& world);

    static engine::SceneObject& BuildController(engine::World& world, engine::SceneObject* parent);
    static engine::SceneObject& BuildHouseVideo(engine::World& world, engine::SceneObject* parent);
};

}  // namespace content
