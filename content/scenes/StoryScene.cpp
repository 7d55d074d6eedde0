#include "content/scenes/StoryScene.h"

#include "content/ui/MenuKit.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/services/LoadingScreenLoader.h"

namespace content {

void StoryScene::Build(engine::World& world) {
    using engine::TextAlignment;
    engine::SceneObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>().SetClearMode(engine::Camera::ClearMode::SolidColor);

    engine::SceneObject& root = MenuKit::Screen(world, nullptr, "StoryBriefing", "Untagged");
    MenuKit::Backdrop(world, root);
    MenuKit::Title(world, root, "OPERATION LAST TRIGGER", {0.0f, 250.0f});
    engine::SceneObject& box =
        MenuKit::Panel(world, root, "BriefingBox", {0.0f, 20.0f}, {980.0f, 330.0f});
    MenuKit::Label(world, box, "BriefingHeading", "BRIEFING", {0.0f, 125.0f}, {900.0f, 40.0f},
                   MenuStyle::kHeadingSize, TextAlignment::MiddleCenter, MenuStyle::kAccent, true);
    MenuKit::Label(world, box, "BriefingText",
                   "Intelligence has tracked the stolen detonator to a fortified valley behind the "
                   "border. You go in alone: no air cover, no backup, no second chance. Move at "
                   "night, keep off the roads and trust nobody you meet.\n\nThe full operation "
                   "opens soon. Stand by for orders, commando.",
                   {0.0f, -20.0f}, {900.0f, 230.0f}, MenuStyle::kBodySize + 2,
                   TextAlignment::MiddleCenter);
    engine::SceneObject& loaderObject = MenuKit::Loader(world, root);
    engine::Handle<framework::LoadingScreenLoader> loader =
        loaderObject.GetComponent<framework::LoadingScreenLoader>();
    MenuKit::Button(world, root, "StoryMenuButton", "BACK TO MENU", {0.0f, -260.0f},
                    {340.0f, 70.0f}, MenuKit::ButtonStyle::Primary, 30)
        .onClick.Add([loader] {
            if (!loader) return;
            loader->Object().SetActive(true);
            loader->LoadScene("MainMenu");
        });
}

}  // namespace content
