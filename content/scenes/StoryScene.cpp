/*
 * Assembles the story mission from templates and wires the pieces into the StoryManager. The
 * compound comes before the player, because its spawner gives the player's place. Each result of
 * Instantiate may be null and is checked before anything is looked up in it, so the build runs on
 * to the end without that piece.
 */
#include "content/scenes/StoryScene.h"

#include "content/story/StoryCompound.h"
#include "content/story/StoryHudTemplate.h"
#include "content/story/StoryRig.h"
#include "content/ui/MenuKit.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "framework/npc/NpcRoster.h"
#include "game/hooks/GameHooks.h"
#include "game/story/StoryManager.h"

namespace content {

void StoryScene::Build(engine::World& world) {
    using engine::SceneObject;
    game::GameHooks::Register(world);
    SceneObject& environment = world.CreateObject("Environment");
    StoryCompound::ApplyNightLook(world, environment);
    SceneObject* compound = world.Instantiate(StoryCompound::kPath);
    world.CreateObject(framework::NpcRoster::kObjectName).AddComponent<framework::NpcRoster>();

    SceneObject* player = world.Instantiate(StoryRig::kPath);
    // The names looked up here and for the extraction point must match those StoryCompound::Build
    // gives its objects; renaming one there leaves a null pointer here.
    SceneObject* spawn = compound ? compound->FindChild("PlayerSpawner") : nullptr;
    if (player && spawn) {
        player->transform.SetPosition(spawn->transform.Position());
        player->transform.SetRotation(spawn->transform.Rotation());
    }
    SceneObject* hud = world.Instantiate(StoryHudTemplate::kPath);

    SceneObject& canvas = MenuKit::Screen(world, nullptr, "StoryCanvas", "Untagged", 30);
    SceneObject& loading = MenuKit::LoadingPanel(world, canvas);

    SceneObject& managerObject = world.CreateObject("StoryManager");
    managerObject.SetTag("StoryManager");
    auto& manager = managerObject.AddComponent<game::StoryManager>();
    manager.Player = player;
    manager.hudMenu = hud;
    manager.loadingPanel = &loading;
    // Without the HUD or this child, objectiveText keeps its default value.
    if (SceneObject* text = hud ? hud->FindChild("ObjectiveBox/ObjectiveText") : nullptr)
        manager.objectiveText = text->GetComponent<engine::Text>();
    manager.extractionPoint = compound ? compound->FindChild("Goals/Extraction") : nullptr;
    // These words follow the compound's layout: the intel lies on the command house's table and
    // the truck stands past the east wall. Moving either goal means rewording them.
    manager.intelObjective = "Get into the compound and take the intel from the command house";
    manager.exitObjective = "Get out: over the garage roof to the truck beyond the east wall";
    manager.briefingLine = "Over the south wall. Stay out of the light.";
    manager.intelLine = "Intel secured. Now get out.";
    manager.clearTitle = "INTEL SECURED";
    manager.clearLine = "In and out before the guards knew. The trigger's trail goes on.";
    manager.failTitle = "OPERATION FAILED";
    manager.failLine = "The compound is awake now. Go in again, quieter.";
}

}  // namespace content
