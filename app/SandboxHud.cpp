/*
 * Builds a small canvas and keeps handles to the parts that change later. The two kinds of data
 * arrive differently: Update polls the weapon set each frame and rewrites the weapon line, while
 * SetHealth changes the bar only when it is called. Build does not set `weapons`, so the weapon
 * line stays empty until the caller has done so.
 */
#include "app/SandboxHud.h"

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/services/MinimapWidget.h"
#include "framework/weapons/PlayerWeaponSet.h"
#include "framework/weapons/WeaponHandler.h"

namespace app {

namespace {

// The new object owns the text; the returned reference is there for the caller to store in a
// handle.
engine::Text& Label(engine::World& world, engine::SceneObject& parent, const char* name,
                    glm::vec2 anchor, glm::vec2 position, glm::vec2 size, int fontSize,
                    engine::TextAlignment alignment) {
    engine::SceneObject& o = world.CreateObject(name, &parent);
    o.AddComponent<engine::RectTransform>().Place(anchor, position, size);
    auto& text = o.AddComponent<engine::Text>();
    text.SetFont(engine::FontLibrary::kSansBold);
    text.SetFontSize(fontSize);
    text.SetAlignment(alignment);
    text.SetColor({1, 1, 1, 0.92f});
    return text;
}

}  // namespace

SandboxHud& SandboxHud::Build(engine::World& world) {
    // The batch lives until Build returns, so it spans the creation of all the objects below.
    engine::World::Batch batch(world);
    engine::SceneObject& root = world.CreateObject("Sandbox HUD");
    root.AddComponent<engine::Canvas>().SetSortOrder(3);
    auto& hud = root.AddComponent<SandboxHud>();

    const engine::Sprite bar = engine::SpriteFactory::RoundedRect(64, 16, 6.0f);
    engine::SceneObject& back = world.CreateObject("Health Back", &root);
    back.AddComponent<engine::RectTransform>().Place({0, 1}, {350, -40}, {300, 22});
    auto& backImage = back.AddComponent<engine::UiImage>();
    backImage.SetSprite(bar);
    backImage.SetType(engine::UiImage::Type::Sliced);
    backImage.SetColor({0, 0, 0, 0.45f});
    backImage.SetRaycastTarget(false);
    engine::SceneObject& fill = world.CreateObject("Health Fill", &back);
    // An inset of 3 on each side leaves a rim of the dark backing around the fill, which is 294 by
    // 16 inside the 300 by 22 bar.
    fill.AddComponent<engine::RectTransform>().Stretch(3, 3, 3, 3);
    auto& fillImage = fill.AddComponent<engine::UiImage>();
    // The Filled type is what makes SetFillAmount in SetHealth shorten the bar.
    fillImage.SetType(engine::UiImage::Type::Filled);
    fillImage.SetColor({0.35f, 0.9f, 0.35f, 0.9f});
    fillImage.SetRaycastTarget(false);
    hud.healthFill = &fillImage;

    hud.weaponText = &Label(world, root, "Weapon", {0.5f, 0}, {0, 40}, {420, 40}, 24,
                            engine::TextAlignment::MiddleCenter);
    hud.hintText = &Label(world, root, "Keys", {0.5f, 1}, {0, -80}, {1100, 30}, 16,
                          engine::TextAlignment::MiddleCenter);
    hud.hintText->SetText(
        "WASD move  drag the right side to look  Ctrl fire  right mouse aim  R reload  "
        "Q/Tab switch  G grenade  Space jump  C crouch  Shift sprint  E use");

    engine::SceneObject& map = world.CreateObject("Minimap", &root);
    map.AddComponent<engine::RectTransform>().Place({0, 1}, {100, -100}, {160, 160});
    map.AddComponent<framework::MinimapWidget>().range = 30.0f;
    return hud;
}

void SandboxHud::SetHealth(float hitPoints, float maxHitPoints) {
    if (engine::UiImage* fill = healthFill.Get()) {
        // A maximum of zero gives an empty bar instead of a division by zero. The share is not
        // clamped here.
        const float share = maxHitPoints > 0.0f ? hitPoints / maxHitPoints : 0.0f;
        fill->SetFillAmount(share);
        // The bar is green above 35 percent and red from there down: 36 of 100 is green, 35 and 30
        // of 100 are red.
        fill->SetColor(share > 0.35f ? glm::vec4{0.35f, 0.9f, 0.35f, 0.9f}
                                     : glm::vec4{0.95f, 0.3f, 0.2f, 0.95f});
    }
}

void SandboxHud::Update() {
    // This stands before the early returns below, so the key line goes away even when no weapon
    // set is attached.
    if (engine::Text* hint = hintText.Get(); hint && Time().TimeSinceLevelLoad() > hintSeconds)
        hint->Object().SetActive(false);
    engine::Text* text = weaponText.Get();
    const framework::PlayerWeaponSet* set = weapons.Get();
    // Without a text, a set or a current weapon, the line keeps what it last showed.
    if (!text || !set) return;
    const framework::WeaponHandler* h = set->CurrentWeaponHandler();
    if (!h) return;
    using Kind = framework::WeaponHandler::Kind;
    std::string line;
    if (h->kind == Kind::Gun) {
        // With 24 rounds loaded and 60 in reserve this gives the name followed by "24 / 60", and
        // the reload note only while reloading.
        line = fmt::format("{}   {} / {}{}", h->displayName, h->bulletsLeft, h->ammo,
                           h->reloading ? "   RELOADING" : "");
    } else if (h->kind == Kind::Grenade) {
        line = fmt::format("Grenades   {}", h->ammo);
    } else {
        line = "Unarmed";
    }
    const framework::WeaponHandler* grenades = set->HandlerAt(framework::PlayerWeaponSet::kGrenade);
    // The grenade count is added unless grenades are in hand, as the line already shows it then.
    // Bare hands with 3 grenades read "Unarmed     G x3".
    if (grenades && h->kind != Kind::Grenade) line += fmt::format("     G x{}", grenades->ammo);
    text->SetText(line);
}

}  // namespace app
