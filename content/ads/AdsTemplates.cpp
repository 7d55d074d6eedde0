/*
 * Builds the two advert objects in code and registers their builders as world templates. Register
 * files each builder under the name that the class using it declares, so a renamed constant
 * carries through without an edit here. A builder makes a root under the given parent, adds the
 * main component, fills in that component's fields and returns the root. The advert panel's
 * builder lays out the widgets and hands them to HouseVideoPanel, whose Close method answers both
 * buttons.
 */
#include "content/ads/AdsTemplates.h"

#include "content/ui/Icons.h"
#include "content/ui/MenuArt.h"
#include "content/ui/MenuKit.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/ads/HouseAdsService.h"
#include "framework/ads/HouseVideoPanel.h"
#include "game/ads/um_AdsController.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::TextAlignment;
using engine::World;
using Style = MenuKit::ButtonStyle;

// Over every screen, the settings (60) included.
constexpr int kVideoSortOrder = 90;

}  // namespace

void AdsTemplates::Register(World& world) {
    world.templates.Register(std::string(game::um_AdsController::kTemplate), &BuildController);
    world.templates.Register(std::string(framework::HouseAdsService::kPanelTemplate),
                             &BuildHouseVideo);
}

SceneObject& AdsTemplates::BuildController(World& world, SceneObject* parent) {
    SceneObject& root = world.CreateObject("AdsController", parent);
    auto& ads = root.AddComponent<game::um_AdsController>();
    // Without an Application system the controller is still built, and its game identifier keeps
    // the component's own default.
    if (const auto* app = world.System<engine::Application>())
        ads.adsGameId = app->Settings().adsGameId;
    return root;
}

// The house advert: the maker's other game, a countdown and a bar while it plays, then
// the close button.
SceneObject& AdsTemplates::BuildHouseVideo(World& world, SceneObject* parent) {
    SceneObject& root = MenuKit::Screen(world, parent, "HouseVideo", "HouseVideo", kVideoSortOrder);
    auto& video = root.AddComponent<framework::HouseVideoPanel>();
    SceneObject& back = MenuKit::Fill(world, root, "VideoBackdrop");
    // Full alpha makes the backdrop opaque, so the screen underneath does not show through the
    // advert.
    back.AddComponent<engine::UiImage>().SetColor({0.02f, 0.05f, 0.09f, 1.0f});

    MenuKit::Label(world, root, "AdTag", "ADVERT", {-560.0f, 320.0f}, {140.0f, 30.0f},
                   MenuStyle::kSmallSize, TextAlignment::MiddleLeft, MenuStyle::kMuted, true);
    auto& badge = MenuKit::Image(world, root, "AdBadge", {0.0f, 130.0f}, {190.0f, 190.0f},
                                 {0.36f, 0.62f, 0.86f, 1.0f});
    badge.SetSprite(MenuArt::Circle());
    // The badge is decoration, so it is taken out of pointer hit tests.
    badge.SetRaycastTarget(false);
    MenuKit::Icon(world, badge.Object(), "Icon", content::Icon::Star, {0.0f, 0.0f}, 110.0f,
                  MenuStyle::kInk);
    MenuKit::Label(world, root, "AdTitle", "QUENDALE", {0.0f, -10.0f}, {800.0f, 80.0f}, 64,
                   TextAlignment::MiddleCenter, MenuStyle::kText, true);
    MenuKit::Label(world, root, "AdLine", "Hold the harbour against the tide. Free on the store.",
                   {0.0f, -70.0f}, {800.0f, 34.0f}, MenuStyle::kBodySize,
                   TextAlignment::MiddleCenter, MenuStyle::kMuted);

    // The panel is given the addresses of widgets built under its own root. The bar's label and
    // the countdown start as empty text.
    video.progressBar =
        &MenuKit::StatBar(world, root, "VideoProgress", "", {0.0f, -180.0f}, 640.0f);
    video.countdownText = &MenuKit::Label(world, root, "VideoCountdown", "", {0.0f, -230.0f},
                                          {640.0f, 36.0f}, MenuStyle::kBodySize + 2,
                                          TextAlignment::MiddleCenter, MenuStyle::kAccent, true);
    engine::Button& close = MenuKit::IconButton(world, root, "VideoCloseButton",
                                                content::Icon::Close, {560.0f, 300.0f}, 64.0f);
    close.onClick.Add(&video, &framework::HouseVideoPanel::Close);
    // The field takes the button's whole scene object, not its Button component. The skip button
    // below is wired the same way, and a click on either ends in the same Close call.
    video.closeButton = &close.Object();
    engine::Button& skip =
        MenuKit::Button(world, root, "VideoSkipButton", "SKIP", {520.0f, -300.0f}, {160.0f, 56.0f},
                        Style::Quiet, MenuStyle::kBodySize);
    skip.onClick.Add(&video, &framework::HouseVideoPanel::Close);
    video.skipButton = &skip.Object();
    return root;
}

}  // namespace content
