/*
 * Ties each menu path to the function that builds its screen, using the world's template registry.
 * The registrations here pass only function addresses; a screen is made when its template is
 * built. MainMenuTemplate looks some paths up by their text to decide which buttons to show, so
 * renaming one here without changing it there drops the button with no error.
 */
#include "content/menus/MenuTemplates.h"

#include "content/menus/AltMenuTemplates.h"
#include "content/menus/GamePauseMenuTemplate.h"
#include "content/menus/InventoryTemplate.h"
#include "content/menus/LevelClearTemplate.h"
#include "content/menus/LevelFailTemplate.h"
#include "content/menus/LoadingTemplate.h"
#include "content/menus/MainMenuTemplate.h"
#include "content/menus/ModeSelectionTemplate.h"
#include "content/menus/QuitMenuTemplate.h"
#include "content/menus/SettingsMenuTemplate.h"
#include "content/menus/ShopPanelTemplate.h"
#include "content/menus/SideMenuTemplates.h"
#include "content/menus/TouchLayoutEditorTemplate.h"
#include "engine/core/World.h"
#include "game/frontend/TouchLayoutEditorListener.h"

namespace content {

void MenuTemplates::Register(engine::World& world) {
    // The side panels first: the screens that open them show their buttons only where
    // they are in the build.
    world.templates.Register(SettingsMenuTemplate::kPath, &SettingsMenuTemplate::Build);
    // The path comes from the listener's own constant, which keeps a single spelling for the
    // registration and for code that uses the constant.
    world.templates.Register(game::TouchLayoutEditorListener::kPath,
                             &TouchLayoutEditorTemplate::Build);
    SideMenuTemplates::Register(world);
    world.templates.Register("Menus/MainMenu", &MainMenuTemplate::Build);
    world.templates.Register("Menus/QuitMenu", &QuitMenuTemplate::Build);
    world.templates.Register("Menus/Inventory", &InventoryTemplate::Build);
    world.templates.Register("Menus/ModeSelectionMenu", &ModeSelectionTemplate::Build);
    world.templates.Register("Menus/Loading", &LoadingTemplate::Build);
    world.templates.Register("Menus/LevelClearMenu", &LevelClearTemplate::Build);
    world.templates.Register("Menus/LevelFailMenu", &LevelFailTemplate::Build);
    world.templates.Register("Menus/GamePauseMenu", &GamePauseMenuTemplate::Build);
    // The path is spelled "Granade" though the builder says Grenades. Lookups go by the path's
    // text, so they need this exact spelling.
    world.templates.Register("Menus/GranadePanel", &ShopPanelTemplate::BuildGrenades);
    world.templates.Register("Menus/MedikitPanel", &ShopPanelTemplate::BuildMedikits);
    AltMenuTemplates::Register(world);
}

}  // namespace content
