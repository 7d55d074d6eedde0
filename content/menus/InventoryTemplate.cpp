/*
 * Builds the armory screen around one InventoryManager on the root: a showcase of the chosen gun,
 * its stats and loadout buttons, a strip of thumbnails, and the shop, video and play buttons.
 * GunTable feeds both the manager's StoreElements and the thumbnails, so a gun's place in that
 * table is the index that ties picture, thumbnail and ShowGun together. The helpers create the
 * widgets, store pointers to them in the manager and bind presses to its methods; what is shown
 * afterwards is up to the manager. The message panel is made last and shared with the video offer.
 */
#include "content/menus/InventoryTemplate.h"

#include <string>

#include "content/guns/GunPictures.h"
#include "content/guns/GunTable.h"
#include "content/ui/Icons.h"
#include "content/ui/MenuArt.h"
#include "content/ui/MenuKit.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/ads/um_WatchVideo.h"
#include "game/armory/GunThumbnail.h"
#include "game/armory/InventoryManager.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::SpriteFactory;
using Style = MenuKit::ButtonStyle;
using game::InventoryManager;

// The big picture of the gun being shown, with its name, lock, price and arrows.
void Showcase(engine::World& world, SceneObject& root, InventoryManager& armory) {
    // The stage holds the parts that change with the chosen gun. They are created once with empty
    // texts, and the manager receives pointers to them instead of building new ones per gun.
    SceneObject& stage =
        MenuKit::Panel(world, root, "GunStage", {-180.0f, 70.0f}, {760.0f, 360.0f});
    armory._NameText = &MenuKit::Label(world, stage, "GunName", "", {0.0f, 140.0f}, {560.0f, 50.0f},
                                       MenuStyle::kHeadingSize, engine::TextAlignment::MiddleCenter,
                                       MenuStyle::kText, true);
    auto& spotlight = MenuKit::Image(world, stage, "Spotlight", {0.0f, 10.0f}, {640.0f, 250.0f},
                                     {0.85f, 0.9f, 0.8f, 0.1f});
    spotlight.SetSprite(MenuArt::Circle());
    // The gun pictures share a node of their own, made after the spotlight so that they lie over
    // its glow.
    SceneObject& elements = MenuKit::Node(world, stage, "Guns", {0.0f, 10.0f}, {640.0f, 240.0f});
    // Fills StoreElements in table order. The index counts from 0 while object names and
    // GunPictures count from 1, so entry 0 is "Gun1" and uses Picture(1).
    for (std::size_t i = 0; i < GunTable::kCount; ++i) {
        const GunSpec& gun = GunTable::Guns()[i];
        const int number = static_cast<int>(i) + 1;
        auto& picture =
            MenuKit::Image(world, elements, "Gun" + std::to_string(number), {0.0f, 0.0f},
                           {GunPictures::kWidth * 2.0f, GunPictures::kHeight * 2.0f});
        picture.SetSprite(GunPictures::Picture(number));
        // All pictures lie at the same spot, so they start hidden; otherwise the whole arsenal
        // would be stacked there before one is chosen.
        picture.Object().SetActive(false);
        game::_StoreElementProperties element;
        element._Name = std::string(gun.name);
        element._Price = static_cast<float>(gun.price);
        // Both fields refer to the same object here, the picture, so switching either one switches
        // the other.
        element._Element = &picture.Object();
        element.GunImage = &picture.Object();
        // The four stats come from the table's fill values, the ones meant for the bars, and not
        // from raw figures such as a number of rounds.
        element.Damage = gun.damageFill;
        element.FireRate = gun.fireRateFill;
        element.ClipSize = gun.clipSizeFill;
        element.ReloadTime = gun.reloadTimeFill;
        armory.StoreElements.push_back(element);
    }
    auto& lock = MenuKit::Icon(world, stage, "LockImage", content::Icon::Lock, {320.0f, 140.0f},
                               48.0f, MenuStyle::kAccent);
    // One lock serves the whole stage and has to follow the gun on show, while each thumbnail
    // below has a lock of its own.
    armory.LockImage = &lock;
    SceneObject& price = MenuKit::Panel(world, stage, "PriceBG", {0.0f, -140.0f}, {260.0f, 56.0f},
                                        MenuStyle::kPanelLight);
    MenuKit::Coin(world, price, {-95.0f, 0.0f}, 34.0f);
    // Coin and price text are children of this panel, so the manager can handle the price display
    // as one piece.
    armory.priceBG = &price;
    armory._PriceText =
        &MenuKit::Label(world, price, "GunPrice", "", {20.0f, 0.0f}, {180.0f, 44.0f}, 28,
                        engine::TextAlignment::MiddleCenter, MenuStyle::kAccent, true);
    MenuKit::IconButton(world, stage, "ArmoryPreviousButton", content::Icon::ArrowLeft,
                        {-335.0f, 10.0f}, 64.0f)
        .onClick.Add(&armory, &InventoryManager::Previous);
    MenuKit::IconButton(world, stage, "ArmoryNextButton", content::Icon::ArrowRight,
                        {335.0f, 10.0f}, 64.0f)
        .onClick.Add(&armory, &InventoryManager::Next);
}

// The stat bars and the loadout buttons beside the showcase.
void Controls(engine::World& world, SceneObject& root, InventoryManager& armory) {
    SceneObject& side = MenuKit::Panel(world, root, "GunStats", {425.0f, 70.0f}, {400.0f, 360.0f});
    MenuKit::Label(world, side, "StatsTitle", "STATS", {0.0f, 152.0f}, {340.0f, 30.0f},
                   MenuStyle::kBodySize, engine::TextAlignment::MiddleLeft, MenuStyle::kAccent,
                   true);
    // The bars are spaced 45 apart, from y 112 down to -23, and belong to the manager, which has
    // to refill them for each gun shown.
    armory.damageBar =
        &MenuKit::StatBar(world, side, "DamageBar", "DAMAGE", {0.0f, 112.0f}, 340.0f);
    armory.fireRateBar =
        &MenuKit::StatBar(world, side, "FireRateBar", "FIRE RATE", {0.0f, 67.0f}, 340.0f);
    armory.clipSizeBar =
        &MenuKit::StatBar(world, side, "ClipSizeBar", "CLIP SIZE", {0.0f, 22.0f}, 340.0f);
    armory.reloadTimeBar =
        &MenuKit::StatBar(world, side, "ReloadTimeBar", "RELOAD TIME", {0.0f, -23.0f}, 340.0f);

    // Primary and secondary have separate sprite fields in the manager but get the same pair of
    // pictures: one for the plain state, one for the selected state.
    armory.primaryDefaultSprite = armory.secondaryDefaultSprite = MenuArt::DefaultButton();
    armory.primarySprite = armory.secondarySprite = MenuArt::SelectedButton();
    auto loadoutButton = [&](const char* name, const char* label, float x) -> engine::Button& {
        engine::Button& button =
            MenuKit::Button(world, side, name, label, {x, -83.0f}, {165.0f, 54.0f},
                            Style::Secondary, MenuStyle::kBodySize);
        // White replaces the style's own tint, so that the sprite appears in its true colours.
        // Both buttons begin with the default sprite, unselected.
        button.TargetImage()->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        button.TargetImage()->SetSprite(MenuArt::DefaultButton());
        return button;
    };
    // Two buttons of 165 at x -88 and 88 leave 11 between them and together match the 340 width of
    // the bars and of BUY.
    engine::Button& primary = loadoutButton("ArmoryPrimaryButton", "PRIMARY", -88.0f);
    primary.onClick.Add(&armory, &InventoryManager::SetPrimaryWeapon);
    armory.PrimaryButton = &primary;
    engine::Button& secondary = loadoutButton("ArmorySecondaryButton", "SECONDARY", 88.0f);
    secondary.onClick.Add(&armory, &InventoryManager::SetSecondaryWeapon);
    armory.SecondaryButton = &secondary;

    engine::Button& buy = MenuKit::Button(world, side, "ArmoryBuyButton", "BUY", {0.0f, -142.0f},
                                          {340.0f, 52.0f}, Style::Primary);
    buy.onClick.Add(&armory, &InventoryManager::Buy);
    // Besides the press binding, the manager keeps the button itself, as it does with the two
    // loadout buttons, so it can change them with the gun on show.
    armory.btnBuy = &buy;
}

// One thumbnail per gun, bound to ShowGun.
void Thumbnails(engine::World& world, SceneObject& root, InventoryManager& armory) {
    SceneObject& strip = MenuKit::Node(world, root, "GunStrip", {0.0f, -182.0f}, {1180.0f, 70.0f});
    constexpr float kStep = 106.0f;
    // Centres the row on the strip: with three guns the thumbnails would stand at -106, 0 and 106.
    // The strip's width of 1180 holds up to eleven, since 10 * 106 + 98 = 1158; more would run
    // past its ends.
    float x = -0.5f * kStep * static_cast<float>(GunTable::kCount - 1);
    for (std::size_t i = 0; i < GunTable::kCount; ++i) {
        const int number = static_cast<int>(i) + 1;
        // The name counts from 1 but the bound argument from 0: "ArmoryGun1Button" calls
        // ShowGun(0).
        engine::Button& thumb =
            MenuKit::Button(world, strip, "ArmoryGun" + std::to_string(number) + "Button", "",
                            {x, 0.0f}, {98.0f, 62.0f}, Style::Quiet);
        auto& picture =
            MenuKit::Image(world, thumb.Object(), "Picture", {0.0f, 0.0f}, {88.0f, 33.0f});
        picture.SetSprite(GunPictures::Picture(number));
        auto& marks = thumb.Object().AddComponent<game::GunThumbnail>();
        // Must be the same index that ShowGun receives, or the marks would belong to another gun
        // than the one a press shows.
        marks.index = static_cast<int>(i);
        marks.frame = thumb.TargetImage();
        // Read from the button while it still has its style's colour, so the frame can return to
        // it after having worn the shown colour.
        marks.idleColor = thumb.TargetImage()->Color();
        marks.shownColor = glm::vec4(glm::vec3(MenuStyle::kAccent), 0.6f);
        // Made after the picture so that it lies over it, near the upper right corner.
        marks.lock = &MenuKit::Icon(world, thumb.Object(), "Lock", content::Icon::Lock,
                                    {36.0f, 18.0f}, 22.0f, MenuStyle::kAccent)
                          .Object();
        thumb.onClick.Add(&armory, &InventoryManager::ShowGun, static_cast<int>(i));
        x += kStep;
    }
}

}  // namespace

SceneObject& InventoryTemplate::Build(engine::World& world, SceneObject* parent) {
    SceneObject& root = MenuKit::Screen(world, parent, "Inventory", "InventoryMenu");
    // The manager comes before the widgets because their press bindings take its address. It lives
    // on the root, above the buttons that call it.
    auto& armory = root.AddComponent<InventoryManager>();
    MenuKit::Backdrop(world, root);
    MenuKit::Title(world, root, "ARMORY", {0.0f, 312.0f});
    MenuKit::IconButton(world, root, "ArmoryBackButton", content::Icon::ArrowLeft,
                        {-590.0f, 312.0f}, 60.0f)
        .onClick.Add(&armory, &InventoryManager::BackToMenu);
    armory.totalGranadesText = &MenuKit::CountLabel(world, root, "TotalGranades",
                                                    content::Icon::Grenade, {180.0f, 312.0f});
    armory.totalMedikitsText = &MenuKit::CountLabel(world, root, "TotalMedikits",
                                                    content::Icon::Medikit, {310.0f, 312.0f});
    armory.TotalCash = &MenuKit::CashLabel(world, root, "TotalCash", {500.0f, 312.0f});
    // The shop buttons appear only if their panels are registered at the time the armory is built;
    // a template registered later doesn't add them. The same test guards the medikit and privacy
    // buttons.
    if (world.templates.Has("Menus/GranadePanel")) {
        MenuKit::Button(world, root, "GrenadeShopButton", "BUY", {180.0f, 262.0f}, {110.0f, 36.0f},
                        Style::Quiet, MenuStyle::kSmallSize)
            .onClick.Add(&armory, &InventoryManager::ShowGrandesPanel);
    }
    if (world.templates.Has("Menus/MedikitPanel")) {
        MenuKit::Button(world, root, "MedikitShopButton", "BUY", {310.0f, 262.0f}, {110.0f, 36.0f},
                        Style::Quiet, MenuStyle::kSmallSize)
            .onClick.Add(&armory, &InventoryManager::ShowMedikitPanel);
    }

    // The three parts only share the manager. Thumbnails reads GunTable and not StoreElements, so
    // both loops must keep walking the table in the same order.
    Showcase(world, root, armory);
    Controls(world, root, armory);
    Thumbnails(world, root, armory);

    // The free-cash button asks for a rewarded video (its message panel comes last, over
    // everything).
    auto& offer = root.AddComponent<game::um_WatchVideo>();
    engine::Button& video = MenuKit::Button(world, root, "ArmoryWatchVideoButton", "FREE CASH",
                                            {-500.0f, -300.0f}, {230.0f, 60.0f}, Style::Quiet);
    video.onClick.Add(&offer, &game::um_WatchVideo::ShowVideoForCash);
    // The offer holds on to its button as well as being called by it, so it can change the
    // button's state.
    offer.WatchVideoButton = &video;
    if (world.templates.Has("Menus/PrivacyPolicy")) {
        MenuKit::Button(world, root, "ArmoryPrivacyButton", "PRIVACY", {-250.0f, -300.0f},
                        {200.0f, 60.0f}, Style::Quiet, MenuStyle::kBodySize)
            .onClick.Add(&armory, &InventoryManager::PrivacyPolicy);
    }
    MenuKit::Button(world, root, "ArmoryPlayButton", "PLAY", {465.0f, -300.0f}, {300.0f, 70.0f},
                    Style::Primary, 34)
        .onClick.Add(&armory, &InventoryManager::Play);
    // Over the lower part of the showcase, clear of the gun's name and of the buttons.
    armory._DialoguePanel = &MenuKit::MessagePanel(world, root, "DialoguePanel", {-215.0f, -75.0f});
    // The panel overlaps the showcase, so it lets presses through to what lies beneath. If the
    // panel has no image of its own, there is nothing to switch off.
    if (auto* image = armory._DialoguePanel->GetComponent<engine::UiImage>())
        image->SetRaycastTarget(false);
    offer._DialoguePanel = armory._DialoguePanel;
    return root;
}

}  // namespace content
