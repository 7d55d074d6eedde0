/*
 * Lays out the story's HUD in code and hands the widgets that change during play to two components
 * on its root. Build makes the root canvas and those components first, because the pause button,
 * the counters and the dialog panel are wired to them as they are created. Small helpers keep the
 * boxes, text lines and thumb buttons alike. Register files Build under kPath, so the HUD can be
 * created as a template.
 */
#include "content/story/StoryHudTemplate.h"

#include <string>

#include "content/hud/HudTemplate.h"
#include "content/ui/MenuArt.h"
#include "content/ui/MenuKit.h"
#include "content/ui/MenuStyle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/services/MinimapWidget.h"
#include "framework/touch/TouchButton.h"
#include "game/mission/HudMenuListener.h"
#include "game/story/StoryHud.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::TextAlignment;
using engine::UiImage;
using engine::World;

constexpr glm::vec4 kButtonColor{0.12f, 0.13f, 0.15f, 0.55f};

SceneObject& Box(World& world, SceneObject& root, std::string name, glm::vec2 fromTopLeft,
                 glm::vec2 size) {
    SceneObject& box = world.CreateObject(std::move(name), &root);
    // The anchor is the top left corner, so x runs right and y must be negative to go down. The
    // panel is not a raycast target, so a touch on it reaches what lies behind.
    box.AddComponent<engine::RectTransform>().Place({0.0f, 1.0f}, fromTopLeft, size);
    auto& back = box.AddComponent<UiImage>();
    back.SetSprite(MenuArt::Rounded());
    back.SetType(UiImage::Type::Sliced);
    back.SetColor(MenuStyle::kPanel);
    back.SetRaycastTarget(false);
    return box;
}

engine::Text& Line(World& world, SceneObject& parent, std::string name, std::string_view text,
                   glm::vec2 at, glm::vec2 size, int fontSize, glm::vec4 color, bool bold) {
    return MenuKit::Label(world, parent, std::move(name), text, at, size, fontSize,
                          TextAlignment::MiddleLeft, color, bold);
}

// A thumb button that holds a virtual button while pressed, as the touch controls' do.
SceneObject& HoldButton(World& world, SceneObject& root, std::string name, const char* label,
                        const char* buttonName, glm::vec2 centre) {
    // buttonName ties the disc to the input it holds; the label is only for show and can change
    // freely.
    SceneObject& o = HudTemplate::ThumbDisc(world, root, std::move(name), centre, kButtonColor);
    o.AddComponent<framework::TouchButton>().buttonName = buttonName;
    MenuKit::Label(world, o, "Label", label, {0.0f, 0.0f}, {88.0f, 30.0f}, 19,
                   TextAlignment::MiddleCenter, MenuStyle::kText, true);
    return o;
}

}  // namespace

SceneObject& StoryHudTemplate::Build(World& world, SceneObject* parent) {
    SceneObject& root = MenuKit::Screen(world, parent, "StoryHud", "HudMenu", 10);
    // A pad plays here; its d-pad and A button do not walk the HUD's buttons.
    root.GetComponent<engine::Canvas>()->SetNavigable(false);
    auto& hud = root.AddComponent<game::HudMenuListener>();
    auto& counters = root.AddComponent<game::StoryHud>();

    HudTemplate::HealthBar(world, root);
    HudTemplate::PauseButton(world, root, hud, {0.0f, -14.0f});

    // Above the left thumb's fire button even on a wide phone, where the canvas is shorter.
    SceneObject& objective = Box(world, root, "ObjectiveBox", {20.0f, -68.0f}, {430.0f, 52.0f});
    // Offsets run from the box's centre. The caption spans -95 - 110 = -205 to 15 and the text
    // below spans -205 to 205, so both start 10 units inside the 430 wide box. Change one width
    // and its x must move too, or the left edges part.
    Line(world, objective, "ObjectiveCaption", "OBJECTIVE", {-95.0f, 13.0f}, {220.0f, 18.0f},
         MenuStyle::kSmallSize - 3, MenuStyle::kAccent, true);
    // No pointer to this line is kept here, so code that fills it has to find it by its object
    // name.
    Line(world, objective, "ObjectiveText", "", {0.0f, -8.0f}, {410.0f, 24.0f},
         MenuStyle::kSmallSize, MenuStyle::kText, false);

    SceneObject& weapon = Box(world, root, "WeaponBox", {362.0f, -16.0f}, {230.0f, 46.0f});
    counters.weaponText = &Line(world, weapon, "WeaponName", "", {-5.0f, 0.0f}, {210.0f, 30.0f},
                                MenuStyle::kBodySize, MenuStyle::kText, true);
    // The count has a node of its own, so it can be hidden without the weapon name. It covers 10
    // to 110 while the name covers -110 to 100: left and right alignment keep the two apart, which
    // works only with short names.
    SceneObject& ammo = MenuKit::Node(world, weapon, "AmmoBox", {60.0f, 0.0f}, {100.0f, 30.0f});
    counters.ammoText =
        &MenuKit::Label(world, ammo, "AmmoCount", "", {0.0f, 0.0f}, {100.0f, 30.0f},
                        MenuStyle::kBodySize, TextAlignment::MiddleRight, MenuStyle::kAccent, true);
    counters.ammoBox = &ammo;
    // Indexed by weapon number, so the order must match the rig's weapon list: 0 is the knife, 1
    // the carbine.
    counters.weaponNames = {"KNIFE", "CARBINE"};

    SceneObject& map = world.CreateObject("Minimap", &root);
    map.AddComponent<engine::RectTransform>().Place({1.0f, 1.0f}, {-172.0f, -16.0f},
                                                    {160.0f, 160.0f});
    map.AddComponent<framework::MinimapWidget>().range = 35.0f;

    SceneObject& grenade =
        HoldButton(world, root, "GrenadeButton", "GRENADE", "ThrowGrenade", {-240.0f, 420.0f});
    counters.grenadeText = &HudTemplate::CountBadge(world, grenade, "GrenadeCount");
    SceneObject& melee =
        HoldButton(world, root, "MeleeButton", "MELEE", "Melee", {-430.0f, 240.0f});
    SceneObject& knifeDisc =
        HudTemplate::ThumbDisc(world, root, "KnifeButton", {-110.0f, 440.0f}, kButtonColor);
    MenuKit::Label(world, knifeDisc, "Label", "KNIFE", {0.0f, 0.0f}, {88.0f, 30.0f}, 19,
                   TextAlignment::MiddleCenter, MenuStyle::kText, true);
    // A plain click, not a held button: one tap selects weapon 0, the knife. The counters sit on
    // the same root as the button.
    knifeDisc.AddComponent<engine::Button>().onClick.Add(&counters, &game::StoryHud::SelectWeapon,
                                                         0);
    // The player's layout places them where a mission's grenade, use and medikit sit.
    HudTemplate::LayoutSlot(grenade, "Grenade Button");
    // The rig switches off its own controls of the first two names, so these discs do not double
    // them.
    HudTemplate::LayoutSlot(melee, "Use Button");
    HudTemplate::LayoutSlot(knifeDisc, "Medikit Button");

    // Over the upper middle, out of the thumbs' way; a look swipe passes through it.
    SceneObject& dialog = MenuKit::MessagePanel(world, root, "DialogPanel", {0.0f, 170.0f});
    // The panel's root may carry no image, hence the check.
    if (auto* image = dialog.GetComponent<UiImage>()) image->SetRaycastTarget(false);
    hud.dialogPanel = &dialog;
    return root;
}

void StoryHudTemplate::Register(World& world) {
    world.templates.Register(
        kPath, [](World& w, SceneObject* parent) -> SceneObject& { return Build(w, parent); });
}

}  // namespace content
