#pragma once
// AltMenuTemplates: the screens of the alternative menu family, whose templates live under
// "Menu/": the game-mode screen ("Menu/GameModeSelection", root tagged
// "GameModeSelection"), the vehicle screen ("Menu/VahicleSelectionSky", root tagged
// "VahicleSelection"), the vehicle levels ("Menu/LevelSelectionSky": a scroll list of
// twelve levels whose locks follow the stored sky progress and that snaps to a chosen
// level) and "Menu/MainMenu", which is the game's own main menu: the family's way home.
// Nothing in the main flow opens them; a scene built with the vehicle screen in place does.
namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

class AltMenuTemplates {
public:
    static void Register(engine::World& world);

    static engine::SceneObject& BuildGameModeSelection(engine::World& world,
                                                       engine::SceneObject* parent);
    static engine::SceneObject& BuildVahicleSelection(engine::World& world,
                                                      engine::SceneObject* parent);
    static engine::SceneObject& BuildLevelSelection(engine::World& world,
                                                    engine::SceneObject* parent);
};

}  // namespace content
