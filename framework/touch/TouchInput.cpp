/*
 * Builds the on-screen play controls from one table of thumb buttons plus a look area and a
 * floating stick, and turns off touch-as-mouse while they are enabled. Build creates the look
 * area, then the stick, then one object per table row, and keeps handles to the pad and the stick
 * on the root's component. BuiltLayout reads the same table without creating objects, so a changed
 * row reaches both. Object names tie the rows to a saved TouchLayout, while the virtual button
 * names are what the game reads.
 */
#include "framework/touch/TouchInput.h"

#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/touch/TouchButton.h"
#include "framework/touch/TouchLookPad.h"
#include "framework/touch/TouchStick.h"

namespace framework {

namespace {

// One row gives Build and BuiltLayout what they need for a button. The object name must be unique,
// since TouchLayout finds controls by it; buttonName may repeat.
struct ButtonSpec {
    const char* object;
    const char* label;
    const char* buttonName;
    glm::vec2 anchor;    // corner of the screen it is laid out from
    glm::vec2 position;  // its centre from that corner, canvas units
    float size;          // diameter
    glm::vec3 color;
    bool toggle;
};

// Thumb reach: the right thumb rests on Fire and rolls to the ring around it; the left
// thumb has the stick and a second trigger above it.
constexpr glm::vec3 kGrey{0.12f, 0.13f, 0.15f};
constexpr glm::vec3 kRed{0.7f, 0.12f, 0.08f};
// On a 1280x720 canvas Fire is centred 1280 - 150 = 1130 across and 150 up, which leaves 75 units
// clear of the right edge. The left Fire reaches down to 470 - 50 = 420, just above the stick's
// area, which ends at 0.55 * 720 = 396.
const ButtonSpec kButtons[] = {
    {"Fire Button", "FIRE", "Fire", {1, 0}, {-150, 150}, 150, kRed, false},
    {"Aim Button", "AIM", "Aim", {1, 0}, {-320, 110}, 100, kGrey, true},
    {"Jump Button", "JUMP", "Jump", {1, 0}, {-290, 270}, 100, kGrey, false},
    {"Reload Button", "RELOAD", "Reload", {1, 0}, {-110, 320}, 90, kGrey, false},
    {"Crouch Button", "CROUCH", "Crouch", {1, 0}, {-450, 80}, 90, kGrey, false},
    {"Grenade Button", "GRENADE", "ThrowGrenade", {1, 0}, {-240, 420}, 90, kGrey, false},
    {"Use Button", "USE", "Use", {1, 0}, {-430, 240}, 80, kGrey, false},
    {"Switch Button", "SWITCH", "NextWeapon", {1, 1}, {-110, -90}, 110, kGrey, false},
    {"Left Fire Button", "FIRE", "Fire", {0, 0}, {100, 470}, 100, kRed, false},
};

// Finds the transform or adds it on first use, so Build can call this repeatedly on one object and
// keep editing the same transform.
engine::RectTransform& Rect(engine::SceneObject& o) {
    if (auto* r = o.GetComponent<engine::RectTransform>()) return *r;
    return o.AddComponent<engine::RectTransform>();
}

}  // namespace

void TouchInput::OnEnable() {
    if (auto* input = GetWorld().System<engine::Input>()) input->SetSimulateMouseWithTouches(false);
}

void TouchInput::OnDisable() {
    if (auto* input = GetWorld().System<engine::Input>()) input->SetSimulateMouseWithTouches(true);
}

// Two rows hold "Fire", so the result is the first match in child order; to reach one particular
// button, go by its object name. Inactive buttons are searched too.
TouchButton* TouchInput::ButtonFor(const std::string& buttonName) const {
    for (TouchButton* b : Object().GetComponentsInChildren<TouchButton>(true)) {
        if (b->buttonName == buttonName) return b;
    }
    return nullptr;
}

// Leaves stickOnRight false and uses the idle alpha a new TouchButton starts with, so the result
// matches what TouchLayout::From reads off freshly built controls.
TouchLayout TouchInput::BuiltLayout() {
    TouchLayout layout;
    for (const ButtonSpec& spec : kButtons)
        layout.controls.push_back(
            {spec.object, spec.anchor, spec.position, spec.size, TouchButton::kIdleAlpha});
    return layout;
}

engine::SceneObject& TouchInput::Build(engine::World& world, engine::SceneObject* parent) {
    engine::World::Batch batch(world);
    engine::SceneObject& root = world.CreateObject("Touch Controls", parent);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetSortOrder(5);
    auto& controls = root.AddComponent<TouchInput>();

    const engine::Sprite disc = engine::SpriteFactory::Circle(160);
    const engine::Sprite ring = engine::SpriteFactory::Ring(200, 8.0f);
    const engine::Sprite darkRing = engine::SpriteFactory::Ring(200, 5.0f);
    constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.55f};

    // The look area lies under the buttons: a touch that misses every button turns.
    engine::SceneObject& look = world.CreateObject("Look Area", &root);
    // At 1280 wide this spans x 448 to 1280, and the stick's area 0 to 448. TouchLayout.cpp
    // repeats the 0.35 split and its mirror 0.65, so change them together.
    Rect(look).SetAnchors({0.35f, 0.0f}, {1.0f, 1.0f});
    Rect(look).SetSizeDelta({0.0f, 0.0f});
    // Alpha 0 hides the image, but its raycast target is left alone, unlike the stick's ring and
    // knob, so the area still takes touches.
    look.AddComponent<engine::UiImage>().SetColor({1, 1, 1, 0});
    // Must be set before the button loop, which hands this pad to the right Fire button.
    controls.lookPad = &look.AddComponent<TouchLookPad>();

    // The stick floats: it takes a thumb anywhere in the lower left.
    engine::SceneObject& area = world.CreateObject("Move Stick", &root);
    Rect(area).SetAnchors({0.0f, 0.0f}, {0.35f, 0.55f});
    Rect(area).SetSizeDelta({0.0f, 0.0f});
    area.AddComponent<engine::UiImage>().SetColor({1, 1, 1, 0});
    auto& stick = area.AddComponent<TouchStick>();
    engine::SceneObject& base = world.CreateObject("Stick Ring", &area);
    Rect(base).Place({0.5f, 0.5f}, {-40.0f, -40.0f}, {200.0f, 200.0f});
    auto& baseImage = base.AddComponent<engine::UiImage>();
    baseImage.SetSprite(ring);
    baseImage.SetColor({1, 1, 1, 0.45f});
    // The ring and knob lie over the stick's area; as raycast targets they would take the touch
    // meant for the TouchStick on the area.
    baseImage.SetRaycastTarget(false);
    engine::SceneObject& knob = world.CreateObject("Stick Knob", &base);
    Rect(knob).Place({0.5f, 0.5f}, {0.0f, 0.0f}, {96.0f, 96.0f});
    auto& knobImage = knob.AddComponent<engine::UiImage>();
    knobImage.SetSprite(disc);
    knobImage.SetColor({1, 1, 1, 0.55f});
    knobImage.SetRaycastTarget(false);
    // Dark rims round the ring and the knob, for light ground.
    for (engine::SceneObject* under : {&base, &knob}) {
        engine::SceneObject& rim = world.CreateObject("Rim", under);
        Rect(rim).Stretch(-4.0f, -4.0f, -4.0f, -4.0f);
        auto& rimImage = rim.AddComponent<engine::UiImage>();
        rimImage.SetSprite(darkRing);
        rimImage.SetColor(kShade);
        rimImage.SetRaycastTarget(false);
    }
    stick.base = &Rect(base);
    stick.knob = &Rect(knob);
    controls.stick = &stick;

    for (const ButtonSpec& spec : kButtons) {
        engine::SceneObject& o = world.CreateObject(spec.object, &root);
        engine::RectTransform& r = Rect(o);
        // Both anchors on one corner and the pivot in the middle make the position the button's
        // centre and the size delta its diameter, the same form TouchLayout's Place writes.
        r.SetAnchors(spec.anchor, spec.anchor);
        r.SetPivot({0.5f, 0.5f});
        r.SetAnchoredPosition(spec.position);
        r.SetSizeDelta({spec.size, spec.size});
        auto& image = o.AddComponent<engine::UiImage>();
        image.SetSprite(disc);
        auto& button = o.AddComponent<TouchButton>();
        button.buttonName = spec.buttonName;
        button.toggle = spec.toggle;
        // Needs the button to exist already, because the resting alpha comes from it.
        image.SetColor({spec.color, button.idleAlpha});
        // The right thumb aims while it fires; the left one's fire button stays a button.
        if (std::string_view(spec.object) == "Fire Button") button.lookWhileHeld = controls.lookPad;

        // A dark rim and a shadow under the label keep both readable on snow or sky.
        engine::SceneObject& rim = world.CreateObject("Rim", &o);
        Rect(rim).Stretch();
        auto& rimImage = rim.AddComponent<engine::UiImage>();
        rimImage.SetSprite(darkRing);
        rimImage.SetColor(kShade);
        rimImage.SetRaycastTarget(false);
        for (const bool shadow : {true, false}) {
            engine::SceneObject& label = world.CreateObject(shadow ? "Shadow" : "Label", &o);
            Rect(label).Stretch(shadow ? 2.0f : 0.0f, 0.0f, 0.0f, shadow ? 2.0f : 0.0f);
            auto& text = label.AddComponent<engine::Text>();
            text.SetText(spec.label);
            text.SetFont(engine::FontLibrary::kSansBold);
            // Only the 150-unit Fire passes 140 and gets 30; the rest, 80 to 110 across, get 19.
            text.SetFontSize(spec.size >= 140 ? 30 : 19);
            text.SetAlignment(engine::TextAlignment::MiddleCenter);
            text.SetWrap(false);
            text.SetColor(shadow ? kShade : glm::vec4(1, 1, 1, 0.9f));
        }
    }
    return root;
}

}  // namespace framework
