/*
 * Assembles the mission HUD as one tree of scene objects and hooks its buttons and readouts to the
 * game components that drive them. Build makes the root and its HudMenuListener first, because
 * later pieces bind to that listener, then adds the children from the heal glow and scope at the
 * bottom to the message panel at the end. The readout helpers take their places from the Readouts
 * table and hand raw pointers to the components that show, hide or write the pieces. BuiltLayout
 * describes the round buttons from the same position constants without building anything, so both
 * must be changed together. Register puts Build behind kPath among the world's templates.
 */
#include "content/hud/HudTemplate.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "content/ui/Icons.h"
#include "content/ui/MenuArt.h"
#include "content/ui/MenuKit.h"
#include "content/ui/MenuStyle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/services/MinimapMarker.h"
#include "framework/services/MinimapWidget.h"
#include "framework/services/PainOverlay.h"
#include "framework/touch/TouchInput.h"
#include "framework/touch/TouchLayoutSlot.h"
#include "framework/weapons/PlayerWeaponSet.h"
#include "game/mission/HostageCounter.h"
#include "game/mission/HudMenuListener.h"
#include "game/mission/HudReadouts.h"
#include "game/mission/ImageHealthScript.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::SpriteFactory;
using engine::TextAlignment;
using engine::UiImage;
using engine::World;
using game::HudMenuListener;

// The touch controls' look: dark translucent discs, so the HUD's buttons read as theirs.
constexpr glm::vec4 kButtonColor{0.12f, 0.13f, 0.15f, 0.55f};
// Marks a disc that opens a shop menu instead of using an item. It takes the same spot as the use
// disc, so colour and the higher opacity, 0.8 against 0.55, are what tell the two apart.
constexpr glm::vec4 kBuyColor{0.96f, 0.65f, 0.2f, 0.8f};
constexpr glm::vec4 kHealthColor{0.86f, 0.2f, 0.16f, 1.0f};
// Diameter of a thumb disc in canvas units. ThumbDisc builds with it and BuiltLayout reports it,
// so a change here reaches both the HUD and the layout.
constexpr float kThumbButton = 92.0f;
constexpr float kTopButton = 64.0f;
// Grenades where the rig's grenade button sat; medikits above reload. The top buttons
// from the top edge's middle.
constexpr glm::vec2 kGrenadeAt{-240.0f, 420.0f}, kMedikitAt{-110.0f, 440.0f};
// These offsets run to the middle of each button's top edge, not to its centre. At 64 units wide
// the two span -72 to -8 and 8 to 72, which leaves a gap of 16 between them.
constexpr glm::vec2 kPauseAt{-40.0f, -14.0f}, kMoreAt{40.0f, -14.0f};

// Creates a child whose pivot equals its anchor, so `position` runs between matching points of
// parent and child. With anchor {0, 1} and position {20, -16}, the child's top left corner lies 20
// units right of and 16 below the parent's top left corner.
SceneObject& At(World& world, SceneObject& parent, std::string name, glm::vec2 anchor,
                glm::vec2 position, glm::vec2 size) {
    SceneObject& o = world.CreateObject(std::move(name), &parent);
    o.AddComponent<engine::RectTransform>().Place(anchor, position, size);
    return o;
}

// A readout of HudTemplate::Readouts, by its object's name.
SceneObject& ReadoutAt(World& world, SceneObject& parent, std::string_view name) {
    // Compares the text of the names, so the string a caller passes must match a table entry
    // letter for letter.
    for (const HudTemplate::Readout& r : HudTemplate::Readouts()) {
        if (name == r.name) return At(world, parent, r.name, r.anchor, r.position, r.size);
    }
    // An unknown name still yields a valid object, of zero size at the screen's centre, so callers
    // can go on adding components to it. The log line is the only notice.
    engine::Log::Error("HUD: no readout '{}'", name);
    return At(world, parent, std::string(name), {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
}

// White, clear in the middle and strongest at the screen's edges: the heal glow.
const engine::Sprite& GlowSprite() {
    // Painted on the first call and kept for the rest of the program, so the returned reference
    // stays valid and later HUDs reuse the same pixels.
    static const engine::Sprite sprite = [] {
        constexpr int kSize = 128;
        auto image = std::make_shared<engine::Image>(kSize, kSize);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Pixel centres mapped to -1..1: column 0 gives about -0.996 and column 127 about
                // 0.996, so the picture is symmetrical.
                const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
                // Dividing by the square root of two puts the corners at 1 and the middle of each
                // edge at about 0.7, so the glow is strongest in the corners.
                const float r = std::min(1.0f, std::sqrt(dx * dx + dy * dy) / std::sqrt(2.0f));
                const float t = std::clamp((r - 0.3f) / 0.7f, 0.0f, 1.0f);
                // Smoothstep: the ramp starts and ends with zero slope, so no ring shows where the
                // glow begins. At the middle of an edge r is about 0.70, t about 0.58 and a about
                // 0.62, which is stored as alpha 157.
                const float a = t * t * (3.0f - 2.0f * t);
                image->Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255))});
            }
        }
        return engine::Sprite{image, glm::vec4(0.0f), "heal glow"};
    }();
    return sprite;
}

// A thumb disc that works as a button.
engine::Button& ThumbButton(World& world, SceneObject& parent, std::string name, glm::vec2 centre,
                            glm::vec4 color) {
    return HudTemplate::ThumbDisc(world, parent, std::move(name), centre, color)
        .AddComponent<engine::Button>();
}

// The icon sits in the middle at 50 units; the count badge added later covers part of its upper
// right.
void UseButtonFace(World& world, SceneObject& button, content::Icon icon) {
    MenuKit::Icon(world, button, "Icon", icon, {0.0f, 0.0f}, 50.0f, MenuStyle::kText);
}

void BuyButtonFace(World& world, SceneObject& button, content::Icon icon) {
    // Smaller and raised compared with the use face, to leave room for the word below it.
    MenuKit::Icon(world, button, "Icon", icon, {0.0f, 10.0f}, 40.0f, MenuStyle::kInk);
    MenuKit::Label(world, button, "Label", "BUY", {0.0f, -24.0f}, {70.0f, 24.0f},
                   MenuStyle::kSmallSize, TextAlignment::MiddleCenter, MenuStyle::kInk, true);
}

// Builds the panel and an empty white picture on it; no sprite is set here.
void WeaponPicture(World& world, SceneObject& root) {
    SceneObject& box = ReadoutAt(world, root, "WeaponBox");
    auto& back = box.AddComponent<UiImage>();
    back.SetSprite(MenuArt::Rounded());
    back.SetType(UiImage::Type::Sliced);
    back.SetColor(MenuStyle::kPanel);
    back.SetRaycastTarget(false);
    // 8:3, the gun pictures' shape.
    UiImage& picture =
        MenuKit::Image(world, box, "WeaponImage", {0.0f, 0.0f}, {176.0f, 66.0f}, {1, 1, 1, 1});
    // No pointer to the picture is handed on, unlike the other readouts, so the tag is the handle
    // by which it can be found.
    picture.Object().SetTag("WeaponImage");
}

// Beside the health bar, clear of the touch controls at any width: the hostages still to
// free, with a dot of their minimap colour.
void HostagesLeft(World& world, SceneObject& root) {
    // The counter sits on the outer box and hides only the inner panel, so its own object stays
    // active while nothing is shown. The ammo, objective, hit and scope pieces are split the same
    // way; putting the component on the panel would switch it off together with the panel.
    SceneObject& box = ReadoutAt(world, root, "HostagesBox");
    auto& counter = box.AddComponent<game::HostageCounter>();
    SceneObject& panel = MenuKit::Fill(world, box, "HostagesPanel");
    auto& back = panel.AddComponent<UiImage>();
    back.SetSprite(MenuArt::Rounded());
    back.SetType(UiImage::Type::Sliced);
    back.SetColor(MenuStyle::kPanel);
    back.SetRaycastTarget(false);
    // Across the 196 unit panel the dot takes -86 to -70, the caption -68 to 52 and the number 56
    // to 92. A longer caption or a wider number needs these offsets reworked.
    MenuKit::Image(world, panel, "HostageDot", {-78.0f, 0.0f}, {16.0f, 16.0f},
                   framework::MinimapMarker::ColorOf(framework::MinimapMarker::Kind::Hostage))
        .SetSprite(MenuArt::Circle());
    MenuKit::Label(world, panel, "HostagesCaption", "HOSTAGES LEFT", {-8.0f, 0.0f}, {120.0f, 30.0f},
                   MenuStyle::kSmallSize, TextAlignment::MiddleLeft, MenuStyle::kText, true);
    counter.countText = &MenuKit::Label(world, panel, "HostagesLeft", "0", {74.0f, 0.0f},
                                        {36.0f, 30.0f}, MenuStyle::kBodySize,
                                        TextAlignment::MiddleCenter, MenuStyle::kAccent, true);
    counter.panel = &panel;
    // Hidden from the start; the counter holds the pointer needed to show it.
    panel.SetActive(false);
}

// A dark rounded backing filling `box`, no obstacle to a touch.
void Backing(SceneObject& box) {
    auto& back = box.AddComponent<UiImage>();
    back.SetSprite(MenuArt::Rounded());
    back.SetType(UiImage::Type::Sliced);
    back.SetColor(MenuStyle::kPanel);
    back.SetRaycastTarget(false);
}

// Under the gun's picture: rounds in the magazine and in reserve.
void AmmoCount(World& world, SceneObject& root) {
    SceneObject& box = ReadoutAt(world, root, "AmmoBox");
    auto& readout = box.AddComponent<game::AmmoReadout>();
    SceneObject& panel = MenuKit::Fill(world, box, "AmmoPanel");
    Backing(panel);
    // The text starts empty and is filled through this pointer, which stays good only as long as
    // the label exists; both live under the same box.
    readout.text =
        &MenuKit::Label(world, panel, "AmmoCount", "", {0.0f, 0.0f}, {180.0f, 32.0f},
                        MenuStyle::kBodySize, TextAlignment::MiddleCenter, MenuStyle::kText, true);
    readout.panel = &panel;
}

// Under the pause buttons: what the mission still asks for.
void Objective(World& world, SceneObject& root) {
    SceneObject& box = ReadoutAt(world, root, "ObjectiveBox");
    // The line component gets the panel as well as the text, so the backing can be hidden along
    // with the words.
    auto& line = box.AddComponent<game::ObjectiveLine>();
    SceneObject& panel = MenuKit::Fill(world, box, "ObjectivePanel");
    Backing(panel);
    line.text =
        &MenuKit::Label(world, panel, "ObjectiveText", "", {0.0f, 0.0f}, {500.0f, 28.0f},
                        MenuStyle::kSmallSize, TextAlignment::MiddleCenter, MenuStyle::kText, true);
    line.panel = &panel;
}

// Round the crosshair: four short marks on the diagonals; the kill notice below.
void HitFeedback(World& world, SceneObject& root) {
    // A box of zero size at the centre of the screen: it only serves as the origin for the marks
    // and the notice.
    SceneObject& box = At(world, root, "HitFeedback", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto& hits = box.AddComponent<game::HitMarker>();
    SceneObject& marks = MenuKit::Node(world, box, "HitMarks", {0.0f, 0.0f}, {56.0f, 56.0f});
    // Each corner is scaled by 17, giving centres such as (17, -17). A 9 unit mark then covers
    // 12.5 to 21.5 on each axis, so the aiming point itself stays clear.
    for (glm::vec2 at : {glm::vec2(-1, -1), glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(1, 1)})
        MenuKit::Image(world, marks, "Mark", at * 17.0f, {9.0f, 9.0f}, {1, 1, 1, 1})
            .SetRaycastTarget(false);
    marks.SetActive(false);
    hits.marker = &marks;
    // At 84 below the centre and 38 high, the notice has its top edge 65 units down, well under
    // the marks, which end within 28.
    SceneObject& notice = MenuKit::Node(world, box, "KillNotice", {0.0f, -84.0f}, {230.0f, 38.0f});
    Backing(notice);
    hits.killNotice = &MenuKit::Label(
        world, notice, "KillNoticeText", "", {0.0f, 0.0f}, {220.0f, 32.0f}, MenuStyle::kBodySize,
        TextAlignment::MiddleCenter, {1.0f, 0.28f, 0.24f, 1.0f}, true);
    // Marks and notice are hidden separately and passed on as two pointers, so either can be shown
    // without the other.
    notice.SetActive(false);
    hits.noticePanel = &notice;
}

// Black outside a round lens: the middle of the scope picture.
const engine::Sprite& LensSprite() {
    // Kept for the whole program after the first call, like the heal glow.
    static const engine::Sprite sprite = [] {
        constexpr int kSize = 256;
        auto image = std::make_shared<engine::Image>(kSize, kSize);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
                const float r = std::sqrt(dx * dx + dy * dy);
                // Clear up to 0.9 of the half width, then a short ramp to full black at 0.96; r =
                // 0.93 gives half alpha. The ramp smooths the rim, and since it ends before 1 the
                // picture's outer edge is already solid black.
                const float a = std::clamp((r - 0.9f) / 0.06f, 0.0f, 1.0f);
                image->Set(x, y, {0, 0, 0, static_cast<std::uint8_t>(std::lround(a * 255))});
            }
        }
        return engine::Sprite{image, glm::vec4(0.0f), "scope lens"};
    }();
    return sprite;
}

// The scope: a round lens as tall as the screen (kept square by its component), black beyond it to
// both sides, and fine cross hairs. Over the 3D view, under every control.
void Scope(World& world, SceneObject& root) {
    // The holder with its component stays active while the child "Scope" is switched on and off.
    SceneObject& holder = MenuKit::Fill(world, root, "ScopeOverlay");
    auto& overlay = holder.AddComponent<game::ScopeOverlay>();
    SceneObject& scope = MenuKit::Fill(world, holder, "Scope");
    SceneObject& lens = world.CreateObject("Lens", &scope);
    auto& lensRect = lens.AddComponent<engine::RectTransform>();
    // Both anchors share x = 0.5 but span the full height, so with a zero size delta the lens is
    // as tall as its parent and has no width yet. The width must come through the `lens` pointer
    // handed to the overlay below.
    lensRect.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    lensRect.SetSizeDelta({0.0f, 0.0f});
    auto& lensImage = lens.AddComponent<UiImage>();
    lensImage.SetSprite(LensSprite());
    lensImage.SetRaycastTarget(false);
    for (float side : {0.0f, 1.0f}) {
        SceneObject& wing = world.CreateObject(side == 0.0f ? "LeftWing" : "RightWing", &scope);
        auto& r = wing.AddComponent<engine::RectTransform>();
        r.SetAnchors({side, 0.0f}, {side, 1.0f});
        r.SetPivot({side, 0.5f});
        r.SetSizeDelta({2000.0f, 0.0f});
        auto& image = wing.AddComponent<UiImage>();
        image.SetColor({0, 0, 0, 1});
        image.SetRaycastTarget(false);
    }
    // One hair lies flat and one stands upright, each 2 units thick. At 2000 units they are longer
    // than the 1280x720 canvas, so their ends stay out of sight.
    for (glm::vec2 size : {glm::vec2(2000.0f, 2.0f), glm::vec2(2.0f, 2000.0f)})
        MenuKit::Image(world, scope, "Hair", {0.0f, 0.0f}, size, {0, 0, 0, 0.85f})
            .SetRaycastTarget(false);
    // Switched off only after all its children are built, so the player starts with the plain
    // view.
    scope.SetActive(false);
    overlay.scope = &scope;
    overlay.lens = &lensRect;
}

}  // namespace

// Anchored to the bottom right corner but pivoted at its middle, so `centre` has a negative x and
// is the true centre of the disc. For kMedikitAt, {-110, 440}, the disc covers 156 to 64 units in
// from the right edge. The image's raycast setting is left alone here, unlike on the readouts,
// because the disc is meant to be touched.
SceneObject& HudTemplate::ThumbDisc(World& world, SceneObject& parent, std::string name,
                                    glm::vec2 centre, glm::vec4 color) {
    SceneObject& o = world.CreateObject(std::move(name), &parent);
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition(centre);
    rect.SetSizeDelta({kThumbButton, kThumbButton});
    auto& image = o.AddComponent<UiImage>();
    image.SetSprite(MenuArt::Circle());
    image.SetColor(color);
    return o;
}

engine::Text& HudTemplate::CountBadge(World& world, SceneObject& button, std::string name) {
    // `name` is read here to form the badge's own name and moved from only in the return below;
    // swapping the two would name the badge after an emptied string.
    UiImage& badge = MenuKit::Image(world, button, name + "Badge", {30.0f, 30.0f}, {38.0f, 38.0f},
                                    MenuStyle::kAccent);
    badge.SetSprite(MenuArt::Circle());
    return MenuKit::Label(world, badge.Object(), std::move(name), "0", {0.0f, 0.0f}, {34.0f, 30.0f},
                          20, TextAlignment::MiddleCenter, MenuStyle::kInk, true);
}

// Needs only a root to hang from and no listener, so other HUDs can call it on their own.
void HudTemplate::HealthBar(World& world, SceneObject& root) {
    SceneObject& box = ReadoutAt(world, root, "HealthBox");
    auto& back = box.AddComponent<UiImage>();
    back.SetSprite(MenuArt::Rounded());
    back.SetType(UiImage::Type::Sliced);
    back.SetColor(MenuStyle::kPanel);
    back.SetRaycastTarget(false);
    MenuKit::Icon(world, box, "HealthIcon", content::Icon::Medikit, {-138.0f, 0.0f}, 30.0f,
                  kHealthColor);
    // In the 330 unit box the icon covers -153 to -123 and the track -109 to 153, which leaves the
    // same 12 unit margin at both ends.
    SceneObject& track = MenuKit::Node(world, box, "HealthTrack", {22.0f, 0.0f}, {262.0f, 18.0f});
    auto& trackImage = track.AddComponent<UiImage>();
    trackImage.SetSprite(MenuArt::RoundedSmall());
    trackImage.SetType(UiImage::Type::Sliced);
    trackImage.SetColor({1.0f, 1.0f, 1.0f, 0.14f});
    trackImage.SetRaycastTarget(false);
    SceneObject& fill = MenuKit::Fill(world, track, "HealthBar");
    auto& bar = fill.AddComponent<UiImage>();
    bar.SetColor(kHealthColor);
    // A filled image is cut off by its fill amount while its rectangle keeps its size. With the
    // origin at the left, lost health empties the bar from the right.
    bar.SetType(UiImage::Type::Filled);
    bar.SetFillMethod(UiImage::FillMethod::Horizontal);
    bar.SetFillOrigin(UiImage::FillOrigin::Left);
    bar.SetRaycastTarget(false);
    // Put on the same object as the filled image, with no pointer handed over.
    fill.AddComponent<game::ImageHealthScript>();
}

void HudTemplate::PauseButton(World& world, SceneObject& root, HudMenuListener& hud,
                              glm::vec2 fromTopCentre) {
    engine::Button& pause =
        MenuKit::IconButton(world, root, "PauseButton", content::Icon::Pause, {0.0f, 0.0f}, 64.0f);
    // Replaces the position given to IconButton: the button is now pinned by its top edge to the
    // middle of the screen's top.
    pause.Object().GetComponent<engine::RectTransform>()->Place({0.5f, 1.0f}, fromTopCentre,
                                                                {kTopButton, kTopButton});
    // The button calls into `hud`, so the listener must live as long as the button does.
    pause.onClick.Add(&hud, &HudMenuListener::PauseGame);
    LayoutSlot(pause.Object(), "Pause Button");
}

// `control` is the key that ties the button to an entry of the touch layout; the names used here
// are the ones BuiltLayout lists, and the two must stay spelled alike.
void HudTemplate::LayoutSlot(SceneObject& button, std::string control,
                             std::initializer_list<SceneObject*> twins) {
    auto& slot = button.AddComponent<framework::TouchLayoutSlot>();
    slot.control = std::move(control);
    for (SceneObject* twin : twins) slot.twins.emplace_back(twin);
}

const std::vector<HudTemplate::Readout>& HudTemplate::Readouts() {
    // Fields run name, label, anchor, position, size, and the names are the keys ReadoutAt looks
    // up. The left column is stacked by hand with gaps of 8: health ends at -62, weapon runs from
    // -70 to -148 and ammo starts at -156. Resizing one box means moving those below it.
    static const std::vector<Readout> readouts = {
        {"HealthBox", "HEALTH", {0.0f, 1.0f}, {20.0f, -16.0f}, {330.0f, 46.0f}},
        {"WeaponBox", "WEAPON", {0.0f, 1.0f}, {20.0f, -70.0f}, {196.0f, 78.0f}},
        {"AmmoBox", "AMMO", {0.0f, 1.0f}, {20.0f, -156.0f}, {196.0f, 40.0f}},
        // Beside the health bar, clear of the touch controls at any width.
        {"HostagesBox", "HOSTAGES", {0.0f, 1.0f}, {362.0f, -16.0f}, {196.0f, 46.0f}},
        {"ObjectiveBox", "OBJECTIVE", {0.5f, 1.0f}, {0.0f, -100.0f}, {520.0f, 34.0f}},
        {"Minimap", "MAP", {1.0f, 1.0f}, {-172.0f, -16.0f}, {160.0f, 160.0f}},
    };
    return readouts;
}

// Starts from the player rig's own layout and adjusts that copy, so the controls the HUD does not
// touch keep their places.
framework::TouchLayout HudTemplate::BuiltLayout() {
    framework::TouchLayout layout = framework::TouchInput::BuiltLayout();
    const float opacity = kButtonColor.a;
    // The rig's entry is overwritten in place rather than joined by a second one of the same name.
    // If the rig lists no such control, none is added.
    if (auto* grenade = layout.Find("Grenade Button"))
        *grenade = {"Grenade Button", {1.0f, 0.0f}, kGrenadeAt, kThumbButton, opacity};
    const float top = -0.5f * kTopButton;  // Place pins the top edge; the layout, the centre
    const float topOpacity = MenuStyle::kSecondary.a;
    // ThumbDisc already places by centre, so this position goes in as it is. The top buttons need
    // the half height added: the pause button's centre is at -14 - 32 = -46.
    layout.controls.push_back({"Medikit Button", {1.0f, 0.0f}, kMedikitAt, kThumbButton, opacity});
    layout.controls.push_back(
        {"Pause Button", {0.5f, 1.0f}, kPauseAt + glm::vec2(0.0f, top), kTopButton, topOpacity});
    layout.controls.push_back(
        {"More Button", {0.5f, 1.0f}, kMoreAt + glm::vec2(0.0f, top), kTopButton, topOpacity});
    return layout;
}

SceneObject& HudTemplate::Build(World& world, SceneObject* parent) {
    SceneObject& root = MenuKit::Screen(world, parent, "HudMenu", "HudMenu", 10);
    // A pad plays here; its d-pad and A button do not walk the HUD's buttons.
    root.GetComponent<engine::Canvas>()->SetNavigable(false);
    // Created before the pieces because the buttons bind to it and its pointers are filled in as
    // they are built.
    auto& hud = root.AddComponent<HudMenuListener>();

    // Under everything else of the HUD, and no obstacle to a touch.
    SceneObject& glow = MenuKit::Fill(world, root, "HealEffect");
    auto& glowImage = glow.AddComponent<UiImage>();
    glowImage.SetSprite(GlowSprite());
    // Alpha zero, so the glow is present but invisible until its colour is raised.
    glowImage.SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    glowImage.SetRaycastTarget(false);
    glow.AddComponent<framework::PainOverlay>();
    hud.healEffect = &glow;

    // Built ahead of the readouts and buttons so that the black of the scope lies beneath them.
    Scope(world, root);
    HitFeedback(world, root);
    HudTemplate::HealthBar(world, root);
    WeaponPicture(world, root);
    AmmoCount(world, root);
    HostagesLeft(world, root);
    Objective(world, root);

    // The map's right edge is 172 units in from the screen's, which keeps the corner free for the
    // rig's weapon-switch button.
    SceneObject& map = ReadoutAt(world, root, "Minimap");
    map.AddComponent<framework::MinimapWidget>().range = 40.0f;

    PauseButton(world, root, hud, kPauseAt);
    engine::Button& more =
        MenuKit::Button(world, root, "MoreOptionsButton", "", {0.0f, 0.0f},
                        {kTopButton, kTopButton}, MenuKit::ButtonStyle::Secondary);
    // Overrides the position passed to Button, the same way PauseButton does.
    more.Object().GetComponent<engine::RectTransform>()->Place({0.5f, 1.0f}, kMoreAt,
                                                               {kTopButton, kTopButton});
    LayoutSlot(more.Object(), "More Button");
    // The button has no caption; three dots make its face. Spaced 14 apart and 9 wide, they leave
    // gaps of 5.
    for (float x : {-14.0f, 0.0f, 14.0f}) {
        MenuKit::Image(world, more.Object(), "Dot", {x, 0.0f}, {9.0f, 9.0f}, MenuStyle::kText)
            .SetSprite(MenuArt::Circle());
    }
    more.onClick.Add(&hud, &HudMenuListener::MoreOptions);
    hud.moreOptionsButton = &more.Object();

    engine::Button& useGrenade =
        ThumbButton(world, root, "UseGrenadeButton", kGrenadeAt, kButtonColor);
    UseButtonFace(world, useGrenade.Object(), content::Icon::Grenade);
    hud.granadesLeftText = &HudTemplate::CountBadge(world, useGrenade.Object(), "GrenadeCount");
    // The throw itself is the player's: an off-hand throw, the gun kept in hand.
    useGrenade.onClick.Add([&world] {
        // The weapons are looked up by name at each press, so the button works whenever the player
        // is created and does nothing while there is none. The world is captured by reference and
        // must outlive the button.
        SceneObject* holder = world.Find("FPS Weapons");
        if (auto* weapons = holder ? holder->GetComponent<framework::PlayerWeaponSet>() : nullptr)
            weapons->ThrowGrenade();
    });
    hud.useGrenadeBtn = &useGrenade.Object();
    // Same place as the use button. Both are left active here, and the listener gets both pointers
    // so that it can show the one that fits.
    engine::Button& buyGrenade =
        ThumbButton(world, root, "BuyGrenadeButton", kGrenadeAt, kBuyColor);
    BuyButtonFace(world, buyGrenade.Object(), content::Icon::Grenade);
    // Buying only opens the shop's menu; nothing is paid for here.
    buyGrenade.onClick.Add(&hud, &HudMenuListener::ShowGranadesMenu);
    hud.buyGrenadeBtn = &buyGrenade.Object();

    engine::Button& useMedikit =
        ThumbButton(world, root, "UseMedikitButton", kMedikitAt, kButtonColor);
    UseButtonFace(world, useMedikit.Object(), content::Icon::Medikit);
    hud.medikitsLeftText = &HudTemplate::CountBadge(world, useMedikit.Object(), "MedikitCount");
    // Unlike the grenade, the medikit goes through the listener, which also holds the count's
    // text.
    useMedikit.onClick.Add(&hud, &HudMenuListener::ConsumeAndUpdateMedikitStatus);
    hud.useMedikitBtn = &useMedikit.Object();
    engine::Button& buyMedikit =
        ThumbButton(world, root, "BuyMedikitButton", kMedikitAt, kBuyColor);
    BuyButtonFace(world, buyMedikit.Object(), content::Icon::Medikit);
    buyMedikit.onClick.Add(&hud, &HudMenuListener::ShowMedikitMenu);
    hud.buyMedikitBtn = &buyMedikit.Object();
    // Done after both discs of a pair exist. The slot goes on the use button, and the buy button
    // follows as its twin; left out, it would stay behind when the player moves the control.
    LayoutSlot(useGrenade.Object(), "Grenade Button", {&buyGrenade.Object()});
    LayoutSlot(useMedikit.Object(), "Medikit Button", {&buyMedikit.Object()});

    // Over the upper middle, out of the thumbs' way; a look swipe passes through it.
    SceneObject& dialog = MenuKit::MessagePanel(world, root, "DialogPanel", {0.0f, 170.0f});
    if (auto* image = dialog.GetComponent<UiImage>()) image->SetRaycastTarget(false);
    hud.dialogPanel = &dialog;
    return root;
}

void HudTemplate::Register(World& world) {
    // The lambda captures nothing, so the registration depends on no object's lifetime; the world
    // is passed in at each build.
    world.templates.Register(
        kPath, [](World& w, SceneObject* parent) -> SceneObject& { return Build(w, parent); });
}

void HudTemplate::FitTouchControls(SceneObject& playerRig) {
    // The path starts at the rig. A rig without this button is left as it is, and a found one is
    // only switched off, not destroyed.
    if (SceneObject* grenade = playerRig.FindChild("Camera Rig/Touch Controls/Grenade Button"))
        grenade->SetActive(false);
}

}  // namespace content
