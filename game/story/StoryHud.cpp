/*
 * Copies the selector's state into the HUD's labels by polling it each frame, and passes weapon
 * buttons back to that same selector.
 */
#include "game/story/StoryHud.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "framework/lightweight/GunSelector.h"

namespace game {

void StoryHud::Start() {
    // A selector set beforehand is kept. The search happens only here, so if it finds nothing the
    // counters stay untouched.
    if (selector) return;
    if (engine::SceneObject* player = GetWorld().FindWithTag("Player"))
        selector = player->GetComponent<framework::GunSelector>();
}

void StoryHud::SelectWeapon(int index) {
    if (framework::GunSelector* s = selector.Get()) s->SelectWeapon(index);
}

void StoryHud::Update() {
    const framework::GunSelector* s = selector.Get();
    if (!s) return;
    if (engine::Text* text = weaponText.Get()) {
        // The unsigned cast turns a negative index into a huge one, so the single size test covers
        // both ends and shows an empty name.
        const auto index = static_cast<std::size_t>(s->currentWeapon);
        text->SetText(index < weaponNames.size() ? weaponNames[index] : std::string());
    }
    const bool ammo = s->ShowsAmmo();
    // Compared first so the box is switched only when its state changes.
    if (engine::SceneObject* box = ammoBox.Get(); box && box->ActiveSelf() != ammo)
        box->SetActive(ammo);
    if (engine::Text* text = ammoText.Get(); text && ammo)
        text->SetText(std::to_string(s->currentAmmo) + " / " + std::to_string(s->spareAmmo));
    if (engine::Text* text = grenadeText.Get()) text->SetText(std::to_string(s->grenades));
}

}  // namespace game
