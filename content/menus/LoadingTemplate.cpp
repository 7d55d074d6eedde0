/*
 * Builds a screen of backdrop, title and hint, then adds the game::Loading component to the same
 * root.
 */
#include "content/menus/LoadingTemplate.h"

#include "content/ui/MenuArt.h"
#include "content/ui/MenuKit.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiImage.h"
#include "game/frontend/Loading.h"

namespace content {

engine::SceneObject& LoadingTemplate::Build(engine::World& world, engine::SceneObject* parent) {
    // Sort order 90 is above the 40 of the mission end screens, so this screen covers them when
    // both are up.
    engine::SceneObject& root = MenuKit::Screen(world, parent, "Loading", "Untagged", 90);
    root.AddComponent<engine::UiImage>().SetSprite(MenuArt::Backdrop());
    MenuKit::Title(world, root, "LOADING", {0.0f, 20.0f}, MenuStyle::kHeadingSize + 6);
    MenuKit::Label(world, root, "LoadingHint", "Get ready, commando.", {0.0f, -50.0f},
                   {600.0f, 30.0f}, MenuStyle::kBodySize, engine::TextAlignment::MiddleCenter,
                   MenuStyle::kMuted);
    root.AddComponent<game::Loading>();
    return root;
}

}  // namespace content
