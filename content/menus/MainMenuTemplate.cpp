/*
 * Builds the main menu on one root object that also carries its MainMenuListener. The listener is
 * added first, because the buttons bind their clicks to its methods and the cash label and exit
 * panel are stored in its fields. Buttons for optional screens appear only if the world has the
 * matching template at the moment the menu is built. The privacy notice has a component of its own
 * for OK, while its policy button goes through the listener.
 */
#include "content/menus/MainMenuTemplate.h"

#include <string>
#include <vector>

#include "content/menus/VideoOffer.h"
#include "content/ui/MenuArt.h"
#include "content/ui/MenuKit.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/ads/um_WatchVideo.h"
#include "game/frontend/MainMenuListener.h"
#include "game/frontend/Privacy.h"

namespace content {

namespace {

using engine::SceneObject;
using Style = MenuKit::ButtonStyle;
using game::MainMenuListener;

// The decoration behind the title: a faint scope reticle.
void Reticle(engine::World& world, SceneObject& parent) {
    // Ring and lines share the centre (0, 150), so they have to move together. The lines are 620
    // long against a ring of 520 and stick out 50 on each side.
    auto& ring = MenuKit::Image(world, parent, "Reticle", {0.0f, 150.0f}, {520.0f, 520.0f},
                                {1.0f, 1.0f, 1.0f, 0.05f});
    ring.SetSprite(engine::SpriteFactory::Ring(256, 6.0f));
    MenuKit::Image(world, parent, "ReticleH", {0.0f, 150.0f}, {620.0f, 2.0f},
                   {1.0f, 1.0f, 1.0f, 0.05f});
    MenuKit::Image(world, parent, "ReticleV", {0.0f, 150.0f}, {2.0f, 620.0f},
                   {1.0f, 1.0f, 1.0f, 0.05f});
}

// The one-time privacy notice in the lower left corner, clear of the menu's buttons, so a
// first run can play without answering it.
void PrivacyNotice(engine::World& world, SceneObject& root, MainMenuListener& menu) {
    // The panel covers x -620 to -200 and y -350 to -234. That keeps it left of Quit, which starts
    // at x -110, and below the side buttons, which end at y -213.
    SceneObject& notice = MenuKit::Panel(world, root, "PrivacyNotice", {-410.0f, -292.0f},
                                         {420.0f, 116.0f}, MenuStyle::kPanelLight);
    auto& privacy = notice.AddComponent<game::Privacy>();
    engine::Text& text = MenuKit::Label(
        world, notice, "PrivacyNoticeText",
        "Your progress stays on this device. Our privacy policy says what the game keeps.",
        {0.0f, 22.0f}, {390.0f, 56.0f}, MenuStyle::kSmallSize, engine::TextAlignment::UpperLeft,
        MenuStyle::kText);
    // The text keeps its set size and breaks into lines within the 390 width, instead of being
    // scaled to fit.
    text.SetBestFit(false);
    text.SetWrap(true);
    MenuKit::Button(world, notice, "PrivacyNoticeOkButton", "OK", {-110.0f, -30.0f},
                    {170.0f, 42.0f}, Style::Secondary, MenuStyle::kSmallSize + 2)
        .onClick.Add(&privacy, &game::Privacy::Close);
    // Without the policy screen the notice shows OK alone, so there is no button that leads
    // nowhere. The click runs the same listener method as the PRIVACY side button.
    if (world.templates.Has("Menus/PrivacyPolicy")) {
        MenuKit::Button(world, notice, "PrivacyNoticePolicyButton", "POLICY", {80.0f, -30.0f},
                        {170.0f, 42.0f}, Style::Quiet, MenuStyle::kSmallSize + 2)
            .onClick.Add(&menu, &MainMenuListener::PrivacyPolicy);
    }
}

}  // namespace

SceneObject& MainMenuTemplate::Build(engine::World& world, SceneObject* parent) {
    SceneObject& root = MenuKit::Screen(world, parent, "MainMenu", "MainMenu");
    auto& menu = root.AddComponent<MainMenuListener>();
    // The outpost of the menu scene shows through the gradient; touches that miss every
    // button reach it.
    SceneObject& backdrop = MenuKit::Backdrop(world, root);
    // Relies on MenuKit::Backdrop putting a UiImage on the object it returns, as the result of
    // GetComponent is dereferenced unchecked.
    auto& shade = *backdrop.GetComponent<engine::UiImage>();
    shade.SetColor({1.0f, 1.0f, 1.0f, 0.4f});
    shade.SetRaycastTarget(false);
    Reticle(world, root);

    MenuKit::Label(world, root, "GameTitle", "DUNMORROW", {0.0f, 205.0f}, {900.0f, 110.0f}, 96,
                   engine::TextAlignment::MiddleCenter, MenuStyle::kText, true);
    MenuKit::Image(world, root, "TitleRule", {0.0f, 140.0f}, {220.0f, 6.0f}, MenuStyle::kAccent);
    MenuKit::Label(world, root, "Tagline", "ONE COMMANDO. TWENTY MISSIONS. NO RETREAT.",
                   {0.0f, 108.0f}, {900.0f, 34.0f}, MenuStyle::kBodySize,
                   engine::TextAlignment::MiddleCenter, MenuStyle::kMuted, true);
    menu.totalCash = &MenuKit::CashLabel(world, root, "TotalCash", {500.0f, 312.0f});

    MenuKit::Button(world, root, "PlayButton", "PLAY", {0.0f, 10.0f}, {380.0f, 84.0f},
                    Style::Primary, 38)
        .onClick.Add(&menu, &MainMenuListener::Play);
    MenuKit::Button(world, root, "ArmoryButton", "ARMORY", {0.0f, -90.0f}, {380.0f, 68.0f},
                    Style::Secondary)
        .onClick.Add(&menu, &MainMenuListener::Inventory);

    // Side buttons, each only when its screen is in the build.
    struct Side {
        const char* name;
        const char* label;
        const char* screen;  // the template it opens, or nullptr: always there
        // A pointer to a listener method, so that one loop can bind a different action for each
        // button.
        void (MainMenuListener::*action)();
    };
    const std::vector<Side> sides = {
        {"SettingsButton", "SETTINGS", "Menus/SettingsMenu", &MainMenuListener::Settings},
        {"MoreGamesButton", "MORE GAMES", "Menus/MoreGamesPanel", &MainMenuListener::MoreGames},
        {"RateUsButton", "RATE US", nullptr, &MainMenuListener::RateUs},
        {"PrivacyPolicyButton", "PRIVACY", "Menus/PrivacyPolicy", &MainMenuListener::PrivacyPolicy},
    };
    // Holds pointers into `sides`, which must therefore stay alive and unchanged until the buttons
    // are made.
    std::vector<const Side*> shown;
    for (const Side& side : sides) {
        // The null test comes first, so Has is never asked about a null name. RATE US passes this
        // way, which means `shown` has at least one entry.
        if (!side.screen || world.templates.Has(side.screen)) shown.push_back(&side);
    }
    constexpr float kSideWidth = 200.0f, kSideGap = 20.0f;
    // Centres the row for however many buttons are shown, with x as the middle of the first one.
    // Four buttons take 4 * 220 - 20 = 860, so x starts at -430 + 100 = -330 and goes on to -110,
    // 110 and 330. One button alone lands at 0.
    float x = -0.5f * (static_cast<float>(shown.size()) * (kSideWidth + kSideGap) - kSideGap) +
              0.5f * kSideWidth;
    for (const Side* side : shown) {
        MenuKit::Button(world, root, side->name, side->label, {x, -185.0f}, {kSideWidth, 56.0f},
                        Style::Quiet, MenuStyle::kBodySize)
            .onClick.Add(&menu, side->action);
        x += kSideWidth + kSideGap;
    }
    MenuKit::Button(world, root, "QuitButton", "QUIT", {0.0f, -275.0f}, {220.0f, 56.0f},
                    Style::Danger, MenuStyle::kBodySize + 2)
        .onClick.Add(&menu, &MainMenuListener::Quit);
    MenuKit::Label(world, root, "Version", "v0.1", {-590.0f, -335.0f}, {80.0f, 24.0f},
                   MenuStyle::kSmallSize, engine::TextAlignment::MiddleLeft, MenuStyle::kMuted);

    // The dialog is made before the video button, because the object that VideoOffer::Cash returns
    // is given its address.
    SceneObject& dialog = MenuKit::MessagePanel(world, root, "VideoDialog", {0.0f, 230.0f});
    VideoOffer::Cash(world, root, root, "MenuWatchVideoButton", {310.0f, 312.0f})._DialoguePanel =
        &dialog;
    PrivacyNotice(world, root, menu);

    // The exit confirmation, which no button of this menu opens.
    SceneObject& exit = MenuKit::Veil(world, root, "ExitPanel");
    // The box is a child of the veil, so switching `exit` on or off takes the question and both
    // its buttons along.
    SceneObject& box =
        MenuKit::Panel(world, exit, "ExitBox", {0.0f, 0.0f}, {560.0f, 280.0f}, MenuStyle::kModal);
    MenuKit::Title(world, box, "EXIT GAME?", {0.0f, 70.0f}, MenuStyle::kHeadingSize);
    MenuKit::Button(world, box, "ExitYesButton", "YES", {-120.0f, -70.0f}, {200.0f, 64.0f},
                    Style::Danger)
        .onClick.Add(&menu, &MainMenuListener::Yes);
    MenuKit::Button(world, box, "ExitNoButton", "NO", {120.0f, -70.0f}, {200.0f, 64.0f},
                    Style::Secondary)
        .onClick.Add(&menu, &MainMenuListener::No);
    // Starts hidden; the listener gets the pointer through ExitPanel and can show it later.
    exit.SetActive(false);
    menu.ExitPanel = &exit;
    return root;
}

}  // namespace content
