/*
 * Fills the world's scene table by index and name with the address of a Build function, so no
 * scene is built here; SurvivalScene registers index 2 itself.
 */
#include "content/scenes/GameScenes.h"

#include "content/scenes/ChaptersScene.h"
#include "content/scenes/MainMenuScene.h"
#include "content/scenes/StoryScene.h"
#include "content/scenes/SurvivalScene.h"
#include "engine/core/World.h"

namespace content {

void GameScenes::Register(engine::World& world) {
    world.scenes.Register(0, "MainMenu", &MainMenuScene::Build);
    world.scenes.Register(1, "Chapters", &ChaptersScene::Build);
    SurvivalScene::Register(world);
    world.scenes.Register(3, "Story", &StoryScene::Build);
}

}  // namespace content
