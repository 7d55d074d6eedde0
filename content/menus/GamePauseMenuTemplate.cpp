/*
 * Builds the pause menu as one modal box whose rows are measured from its top edge, and binds the
 * buttons to a GamePausedMenuListener on the root. The listener is created first, since the
 * buttons take its address, and its cash, dialog and loading references are filled in as those
 * pieces come to exist. The box grows by one row when a settings screen is registered. Message,
 * loading panel and loader come last so that they lie over the rows.
 */
#include "content/menus/GamePauseMenuTemplate.h"

#include "content/menus/ModalPanel.h"
#include "content/menus/VideoOffer.h"
#include "content/ui/Icons.h"
#include "content/ui/MenuKit.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/um_WatchVideo.h"
#include "game/mission/GamePausedMenuListener.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::SpriteFactory;
using game::GamePausedMenuListener;
using Style = MenuKit::ButtonStyle;

// Over the HUD and the play scene's own canvas; the shops open over it.
constexpr int kSortOrder = 40;
// Also the width of the supplies row: two shop buttons of 184 at x -98 and 98 reach from -190 to
// 190, with 12 between them.
constexpr float kWide = 380.0f;
constexpr float kTall = 64.0f;

// A shop button: the consumable's icon beside its name.
engine::Button& ShopButton(engine::World& world, SceneObject& box, const char* name,
                           const char* label, content::Icon icon, float x, float y) {
    // The name is left empty here and added as a label shifted right, which makes room for the
    // icon: the icon ends at x -41 and the label's area begins at -40.
    engine::Button& button =
        MenuKit::Button(world, box, name, "", {x, y}, {184.0f, kTall}, Style::Secondary);
    MenuKit::Icon(world, button.Object(), "Icon", icon, {-58.0f, 0.0f}, 34.0f, MenuStyle::kText);
    MenuKit::Label(world, button.Object(), "Label", label, {20.0f, 0.0f}, {120.0f, 40.0f},
                   MenuStyle::kBodySize, engine::TextAlignment::MiddleCenter, MenuStyle::kText,
                   true);
    return button;
}

}  // namespace

SceneObject& GamePauseMenuTemplate::Build(engine::World& world, SceneObject* parent) {
    SceneObject& root = MenuKit::Screen(world, parent, "GamePauseMenu", "PausedMenu", kSortOrder);
    auto& menu = root.AddComponent<GamePausedMenuListener>();
    // Settings, where that screen exists, takes a row of its own at the bottom.
    const bool settings = world.templates.Has("Menus/SettingsMenu");
    // The last row decides the height. Settings at 550, 52 tall, ends at 576 of 600; without it
    // the shop buttons end at 508 of 536.
    const float height = settings ? 600.0f : 536.0f;
    SceneObject& box = ModalPanel::Box(world, root, "PauseBox", {560.0f, height});
    // Rows from the top of the box down.
    auto row = [top = height * 0.5f](float fromTop) { return top - fromTop; };
    MenuKit::Title(world, box, "PAUSED", {0.0f, row(60.0f)}, MenuStyle::kTitleSize - 4);
    menu.cash = &MenuKit::CashLabel(world, box, "PauseCash", {-80.0f, row(140.0f)});
    // The offer is kept by reference because its message panel can only be assigned further down,
    // after the rows have been built.
    auto& offer =
        VideoOffer::Cash(world, root, box, "PauseWatchVideoButton", {120.0f, row(140.0f)});

    // The three main rows are 76 apart and 64 tall, leaving 12 between them.
    MenuKit::Button(world, box, "PauseResumeButton", "RESUME", {0.0f, row(220.0f)}, {kWide, kTall},
                    Style::Primary)
        .onClick.Add(&menu, &GamePausedMenuListener::Resume);
    MenuKit::Button(world, box, "PauseRestartButton", "RESTART", {0.0f, row(296.0f)},
                    {kWide, kTall}, Style::Secondary)
        .onClick.Add(&menu, &GamePausedMenuListener::Restart);
    MenuKit::Button(world, box, "PauseMenuButton", "MENU", {0.0f, row(372.0f)}, {kWide, kTall},
                    Style::Secondary)
        .onClick.Add(&menu, &GamePausedMenuListener::Menu);

    MenuKit::Label(world, box, "ShopCaption", "SUPPLIES", {0.0f, row(428.0f)}, {kWide, 24.0f},
                   MenuStyle::kSmallSize, engine::TextAlignment::MiddleCenter, MenuStyle::kMuted,
                   true);
    ShopButton(world, box, "PauseGrenadeShopButton", "GRENADES", content::Icon::Grenade, -98.0f,
               row(476.0f))
        .onClick.Add(&menu, &GamePausedMenuListener::ShowGrandesPanel);
    ShopButton(world, box, "PauseMedikitShopButton", "MEDIKITS", content::Icon::Medikit, 98.0f,
               row(476.0f))
        .onClick.Add(&menu, &GamePausedMenuListener::ShowMedikitPanel);
    // Uses the answer taken when the height was chosen, so the row and the space for it always
    // come together. The settings template has to be registered before this menu is built.
    if (settings) {
        MenuKit::Button(world, box, "PauseSettingsButton", "SETTINGS", {0.0f, row(550.0f)},
                        {kWide, 52.0f}, Style::Quiet, MenuStyle::kBodySize)
            .onClick.Add(&menu, &GamePausedMenuListener::ShowSettings);
    }

    // The video offer's message, over the box's rows.
    SceneObject& dialog = MenuKit::MessagePanel(world, box, "VideoDialog", {0.0f, row(220.0f)});
    offer._DialoguePanel = &dialog;
    // Both loading pieces hang from the root instead of the box, so they aren't bound to the box's
    // area.
    menu.loadingPanel = &MenuKit::LoadingPanel(world, root);
    MenuKit::Loader(world, root);
    return root;
}

}  // namespace content
