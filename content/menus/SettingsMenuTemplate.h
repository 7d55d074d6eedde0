#pragma once
// SettingsMenuTemplate: the settings panel ("Menus/SettingsMenu", root tagged
// "SettingsMenu") over the main menu or the pause menu. It is built as tabs over pages
// (TabGroup): each entry of its tab list adds a tab button and a page, so a new group of
// settings is one more entry.
namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

class SettingsMenuTemplate {
public:
    static constexpr const char* kPath = "Menus/SettingsMenu";

    static engine::SceneObject& Build(engine::World& world, engine::SceneObject* parent);
};

}  // namespace content
