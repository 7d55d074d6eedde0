#pragma once
// SideMenuTemplates: the small panels around the main flow: the privacy-policy panel
// ("Menus/PrivacyPolicy"), the more-games panel with sharing and rating
// ("Menus/MoreGamesPanel") and the in-mission options panel ("Menus/OtherOptions", root
// tagged "OtherOptionsPanel", with the health video offer and the settings).
namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

class SideMenuTemplates {
public:
    static void Register(engine::World& world);

    static engine::SceneObject& BuildPrivacyPolicy(engine::World& world,
                                                   engine::SceneObject* parent);
    static engine::SceneObject& BuildMoreGames(engine::World& world, engine::SceneObject* parent);
    static engine::SceneObject& BuildOtherOptions(engine::World& world,
                                                  engine::SceneObject* parent);
};

}  // namespace content
