/*
 * Builds the screen on which the player arranges the touch controls, and hands its parts to
 * TouchLayoutEditorListener. The listener first receives the built layout from HudTemplate, and
 * that list later decides which discs are made. The ground, the readouts and the stick area are
 * created before the panel with the sliders and buttons, and the discs come last; this order
 * decides what lies over what. Helpers fill the listener's handles as they go, so each handle is
 * set before Build uses it.
 */
#include "content/menus/TouchLayoutEditorTemplate.h"

#include <string>

#include "content/hud/HudTemplate.h"
#include "content/ui/MenuArt.h"
#include "content/ui/MenuKit.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/touch/TouchLayoutSlot.h"
#include "game/frontend/LayoutEditorDisc.h"
#include "game/frontend/TouchLayoutEditorListener.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::TextAlignment;
using engine::World;
using game::TouchLayoutEditorListener;
using Style = MenuKit::ButtonStyle;

// Over the settings panel (60).
constexpr int kSortOrder = 70;
// The slider rows, the message line and the button row are laid out for this size; only the last
// two take their width from it.
constexpr glm::vec2 kPanel{520.0f, 280.0f};
// Left of the middle and up: clear of the built controls on 16:9 and 20:9.
constexpr glm::vec2 kPanelAt{-60.0f, 80.0f};
// Nearly opaque: the screen under the editor (a menu, a paused mission) would only blur
// the discs.
constexpr glm::vec4 kGround{0.05f, 0.06f, 0.06f, 0.96f};

// Marks the region for the move stick. The anchors alone give its size: with a size delta of zero
// it covers 35% of the root's width and 55% of its height from the lower left corner, which is 448
// by 396 on a 1280 by 720 root.
void StickArea(World& world, SceneObject& root, TouchLayoutEditorListener& editor) {
    SceneObject& area = world.CreateObject("LayoutStickArea", &root);
    auto& rect = area.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {0.35f, 0.55f});
    rect.SetSizeDelta({0.0f, 0.0f});
    auto& image = area.AddComponent<engine::UiImage>();
    image.SetSprite(MenuArt::Rounded());
    image.SetType(engine::UiImage::Type::Sliced);
    image.SetColor({1.0f, 1.0f, 1.0f, 0.07f});
    image.SetRaycastTarget(false);
    MenuKit::Image(world, area, "StickRing", {0.0f, 10.0f}, {170.0f, 170.0f},
                   {1.0f, 1.0f, 1.0f, 0.35f})
        .SetSprite(engine::SpriteFactory::Ring(200, 8.0f));
    MenuKit::Label(world, area, "StickLabel", "MOVE", {0.0f, 10.0f}, {160.0f, 36.0f},
                   MenuStyle::kBodySize + 2, TextAlignment::MiddleCenter, MenuStyle::kText, true);
    MenuKit::Label(world, area, "StickNote", "The stick starts where the thumb lands",
                   {0.0f, -100.0f}, {420.0f, 26.0f}, MenuStyle::kSmallSize,
                   TextAlignment::MiddleCenter, MenuStyle::kMuted);
    // The listener gets the rect itself, so it can reach the whole area; the ring and labels are
    // children and go with it.
    editor.stickArea = &rect;
}

// The HUD's readouts, faint, so the player leaves them clear.
void Readouts(World& world, SceneObject& root) {
    // Anchor, position and size come from the HUD's own list, so a readout moved there moves here
    // too without a change in this function.
    for (const HudTemplate::Readout& r : HudTemplate::Readouts()) {
        SceneObject& o = world.CreateObject(std::string("Layout ") + r.name, &root);
        o.AddComponent<engine::RectTransform>().Place(r.anchor, r.position, r.size);
        auto& image = o.AddComponent<engine::UiImage>();
        image.SetSprite(MenuArt::Rounded());
        image.SetType(engine::UiImage::Type::Sliced);
        image.SetColor({1.0f, 1.0f, 1.0f, 0.08f});
        // The image and the label below both stop being raycast targets, so a readout does not
        // catch a touch meant for a disc.
        image.SetRaycastTarget(false);
        engine::Text& label =
            MenuKit::Label(world, o, "Label", r.label, {0.0f, 0.0f}, {r.size.x, 24.0f},
                           MenuStyle::kSmallSize, TextAlignment::MiddleCenter, MenuStyle::kMuted);
        label.SetRaycastTarget(false);
    }
}

// One row of caption, slider and value, with the last two returned through the handle references.
// The parts sit side by side: the caption ends at -115, the slider runs from -100 to 160 and the
// value from 170 to 240, within the panel's half width of 260. The value starts empty.
void SliderRow(World& world, SceneObject& panel, const std::string& name, std::string_view caption,
               float y, engine::Handle<engine::Slider>& slider,
               engine::Handle<engine::Text>& value) {
    MenuKit::Label(world, panel, name + "Caption", caption, {-180.0f, y}, {130.0f, 40.0f},
                   MenuStyle::kBodySize, TextAlignment::MiddleLeft, MenuStyle::kMuted, true);
    slider = &MenuKit::Slider(world, panel, name + "Slider", {30.0f, y}, 260.0f);
    value = &MenuKit::Label(world, panel, name + "Value", "", {205.0f, y}, {70.0f, 40.0f},
                            MenuStyle::kBodySize + 2, TextAlignment::MiddleRight,
                            MenuStyle::kAccent, true);
}

// Makes the disc for one control. The control's name goes into both the slot and the disc
// component and ties them to the same entry of the layout; the disc component also points back to
// the editor.
void Disc(World& world, SceneObject& root, TouchLayoutEditorListener& editor,
          const std::string& control, const engine::Sprite& rimSprite) {
    SceneObject& o = world.CreateObject("Layout " + control, &root);
    // Added with no place or size, unlike the readouts, because those belong to the layout being
    // edited and not to this template.
    o.AddComponent<engine::RectTransform>();
    auto& image = o.AddComponent<engine::UiImage>();
    image.SetSprite(MenuArt::Circle());
    auto& slot = o.AddComponent<framework::TouchLayoutSlot>();
    slot.control = control;
    auto& disc = o.AddComponent<game::LayoutEditorDisc>();
    disc.control = control;
    disc.editor = &editor;
    // The rim keeps a faint control's size in view.
    SceneObject& rim = MenuKit::Fill(world, o, "Rim");
    auto& rimImage = rim.AddComponent<engine::UiImage>();
    rimImage.SetSprite(rimSprite);
    rimImage.SetColor({1.0f, 1.0f, 1.0f, 0.55f});
    rimImage.SetRaycastTarget(false);
    engine::Text& label =
        MenuKit::Label(world, o, "Label", TouchLayoutEditorListener::Caption(control), {0.0f, 0.0f},
                       {200.0f, 30.0f}, 19, TextAlignment::MiddleCenter, MenuStyle::kText, true);
    // Replaces the fixed 200 by 30 given above with the disc's own area less 4 at each side, so
    // the caption follows the disc when its size changes. Best fit then adapts the text to that
    // width.
    label.Object().GetComponent<engine::RectTransform>()->Stretch(4.0f, 0.0f, 4.0f, 0.0f);
    label.SetBestFit(true, 12);
    // The list keeps the slots, not the LayoutEditorDisc components; code that needs the latter
    // has to go through the slot's object.
    editor.discs.emplace_back(&slot);
}

}  // namespace

SceneObject& TouchLayoutEditorTemplate::Build(World& world, SceneObject* parent) {
    SceneObject& root = MenuKit::Screen(world, parent, "TouchLayoutEditor",
                                        TouchLayoutEditorListener::kTag, kSortOrder);
    auto& editor = root.AddComponent<TouchLayoutEditorListener>();
    // Must come before the loop at the end, which makes one disc per control in this list. An
    // empty layout would give an editor without discs.
    editor.builtLayout = HudTemplate::BuiltLayout();
    MenuKit::Fill(world, root, "LayoutGround").AddComponent<engine::UiImage>().SetColor(kGround);
    Readouts(world, root);
    StickArea(world, root, editor);

    SceneObject& panel =
        MenuKit::Panel(world, root, "LayoutPanel", kPanelAt, kPanel, MenuStyle::kModal);
    MenuKit::Label(world, panel, "LayoutTitle", "TOUCH LAYOUT", {-120.0f, 108.0f}, {240.0f, 36.0f},
                   MenuStyle::kBodySize + 2, TextAlignment::MiddleLeft, MenuStyle::kMuted, true);
    editor.chosenText = &MenuKit::Label(world, panel, "LayoutChosen", "", {120.0f, 108.0f},
                                        {240.0f, 36.0f}, MenuStyle::kHeadingSize - 4,
                                        TextAlignment::MiddleRight, MenuStyle::kAccent, true);
    SliderRow(world, panel, "LayoutSize", "SIZE", 58.0f, editor.sizeSlider, editor.sizeText);
    SliderRow(world, panel, "LayoutOpacity", "OPACITY", 8.0f, editor.opacitySlider,
              editor.opacityText);
    // Bound only after SliderRow has run, since the handles are empty until then and cannot be
    // dereferenced.
    editor.sizeSlider->onValueChanged.Add(&editor, &TouchLayoutEditorListener::SetSize);
    editor.opacitySlider->onValueChanged.Add(&editor, &TouchLayoutEditorListener::SetOpacity);
    editor.messageText = &MenuKit::Label(world, panel, "LayoutMessage", "", {0.0f, -40.0f},
                                         {kPanel.x - 30.0f, 30.0f}, MenuStyle::kSmallSize + 1,
                                         TextAlignment::MiddleCenter, MenuStyle::kText);
    // One entry per button of the bottom row, with the listener method it calls. The order here is
    // the order from left to right.
    struct Action {
        const char* name;
        const char* label;
        void (TouchLayoutEditorListener::*call)();
        Style style;
    };
    const Action actions[] = {
        {"LayoutMirrorButton", "MIRROR", &TouchLayoutEditorListener::Mirror, Style::Secondary},
        {"LayoutResetButton", "RESET", &TouchLayoutEditorListener::Reset, Style::Secondary},
        {"LayoutCancelButton", "CANCEL", &TouchLayoutEditorListener::Cancel, Style::Secondary},
        {"LayoutSaveButton", "SAVE", &TouchLayoutEditorListener::Save, Style::Primary},
    };
    // Four equal columns in the panel's width less 24: (520 - 24) / 4 = 124. The centres fall at
    // -186, -62, 62 and 186, and each button is 114 wide, leaving gaps of 10. The 4 is the number
    // of actions, so a fifth entry needs a new divisor.
    constexpr float kStep = (kPanel.x - 24.0f) / 4.0f;
    float x = -0.5f * (kPanel.x - 24.0f) + 0.5f * kStep;
    for (const Action& a : actions) {
        MenuKit::Button(world, panel, a.name, a.label, {x, -98.0f}, {kStep - 10.0f, 60.0f}, a.style,
                        MenuStyle::kBodySize + 2)
            .onClick.Add(&editor, a.call);
        x += kStep;
    }

    // Made once and passed to each disc, so the ring is not generated again for every control.
    const engine::Sprite rim = engine::SpriteFactory::Ring(200, 6.0f);
    for (const auto& control : editor.builtLayout.controls)
        Disc(world, root, editor, control.name, rim);
    return root;
}

}  // namespace content
