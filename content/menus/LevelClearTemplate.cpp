#include "content/menus/LevelClearTemplate.h"

#include "content/ui/MenuArt.h"
#include "content/ui/MenuKit.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/mission/LevelClearMenuScript.h"

namespace content {

engine::SceneObject& LevelClearTemplate::Build(engine::World& world, engine::SceneObject* parent) {
    using engine::SpriteFactory;
    using engine::TextAlignment;
    using Style = MenuKit::ButtonStyle;
    using game::LevelClearMenuScript;

    engine::SceneObject& root = MenuKit::Screen(world, parent, "LevelClearMenu", "ClearMenu", 40);
    auto& screen = root.AddComponent<LevelClearMenuScript>();
    MenuKit::Veil(world, root);
    engine::SceneObject& box =
        MenuKit::Panel(world, root, "ClearBox", {0.0f, 0.0f}, {760.0f, 480.0f}, MenuStyle::kModal);
    for (int i = -1; i <= 1; ++i) {
        MenuKit::Icon(world, box, "Star", SpriteFactory::Icon::Star,
                      {110.0f * static_cast<float>(i), i == 0 ? 180.0f : 165.0f},
                      i == 0 ? 84.0f : 64.0f, MenuStyle::kAccent);
    }
    MenuKit::Title(world, box, "MISSION ACCOMPLISHED", {0.0f, 90.0f}, MenuStyle::kTitleSize - 4);
    MenuKit::Label(world, box, "ClearLine", "The area is secure. Well done, commando.",
                   {0.0f, 20.0f}, {680.0f, 34.0f}, MenuStyle::kBodySize,
                   TextAlignment::MiddleCenter, MenuStyle::kMuted);
    engine::SceneObject& bonus = MenuKit::Panel(world, box, "Bonus", {0.0f, -55.0f},
                                                {340.0f, 74.0f}, MenuStyle::kPanelLight);
    MenuKit::Label(world, bonus, "Caption", "BONUS", {-110.0f, 0.0f}, {100.0f, 30.0f},
                   MenuStyle::kSmallSize, TextAlignment::MiddleLeft, MenuStyle::kMuted, true);
    MenuKit::Coin(world, bonus, {-20.0f, 0.0f}, 38.0f);
    screen.bonusCashText =
        &MenuKit::Label(world, bonus, "BonusCash", "0", {80.0f, 0.0f}, {150.0f, 50.0f}, 34,
                        TextAlignment::MiddleRight, MenuStyle::kAccent, true);

    MenuKit::Button(world, box, "ClearMenuButton", "MENU", {-240.0f, -170.0f}, {200.0f, 66.0f},
                    Style::Secondary)
        .onClick.Add(&screen, &LevelClearMenuScript::Menu);
    MenuKit::Button(world, box, "ClearRestartButton", "RESTART", {0.0f, -170.0f}, {220.0f, 66.0f},
                    Style::Secondary)
        .onClick.Add(&screen, &LevelClearMenuScript::Restart);
    engine::Button& next = MenuKit::Button(world, box, "ClearNextButton", "NEXT", {240.0f, -170.0f},
                                           {200.0f, 66.0f}, Style::Primary);
    next.onClick.Add(&screen, &LevelClearMenuScript::Next);
    screen.nextButton = &next.Object();

    screen.loadingPanel = &MenuKit::LoadingPanel(world, root);
    MenuKit::Loader(world, root);
    return root;
}

}  // namespace content
