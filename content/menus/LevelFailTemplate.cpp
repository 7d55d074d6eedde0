#include "content/menus/LevelFailTemplate.h"

#include "content/ui/MenuKit.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/mission/LevelFailMenuScript.h"

namespace content {

engine::SceneObject& LevelFailTemplate::Build(engine::World& world, engine::SceneObject* parent) {
    using engine::TextAlignment;
    using Style = MenuKit::ButtonStyle;
    using game::LevelFailMenuScript;

    engine::SceneObject& root = MenuKit::Screen(world, parent, "LevelFailMenu", "FailedMenu", 40);
    auto& screen = root.AddComponent<LevelFailMenuScript>();
    MenuKit::Veil(world, root);
    engine::SceneObject& box =
        MenuKit::Panel(world, root, "FailBox", {0.0f, 0.0f}, {700.0f, 400.0f}, MenuStyle::kModal);
    MenuKit::Icon(world, box, "Cross", engine::SpriteFactory::Icon::Close, {0.0f, 130.0f}, 72.0f,
                  MenuStyle::kDanger);
    MenuKit::Title(world, box, "MISSION FAILED", {0.0f, 45.0f}, MenuStyle::kTitleSize - 2);
    MenuKit::Label(world, box, "FailLine", "You were taken down. Regroup and go again.",
                   {0.0f, -25.0f}, {620.0f, 34.0f}, MenuStyle::kBodySize,
                   TextAlignment::MiddleCenter, MenuStyle::kMuted);
    MenuKit::Button(world, box, "FailMenuButton", "MENU", {-130.0f, -125.0f}, {220.0f, 66.0f},
                    Style::Secondary)
        .onClick.Add(&screen, &LevelFailMenuScript::Menu);
    MenuKit::Button(world, box, "FailRestartButton", "RESTART", {130.0f, -125.0f}, {220.0f, 66.0f},
                    Style::Primary)
        .onClick.Add(&screen, &LevelFailMenuScript::Restart);

    screen.loadingPanel = &MenuKit::LoadingPanel(world, root);
    MenuKit::Loader(world, root);
    return root;
}

}  // namespace content
