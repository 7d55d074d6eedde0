/*
 * Small HUD parts that poll the game state each frame instead of being told of changes. The ammo
 * line, the hit marker and the scope reach the player's weapons through a WeaponSetLink, and the
 * objective line reads the mission state in Constants. Show and SetText skip a panel or text that
 * is already as wanted, so they can be called every frame.
 */
#include "game/mission/HudReadouts.h"

#include <algorithm>
#include <cstddef>

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/weapons/PlayerWeaponSet.h"
#include "framework/weapons/WeaponHandler.h"
#include "game/core/Constants.h"

namespace game {

namespace {

void Show(engine::Handle<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get(); o && o->ActiveSelf() != shown) o->SetActive(shown);
}

void SetText(engine::Handle<engine::Text>& text, std::string& shown, std::string next) {
    if (next == shown) return;
    shown = std::move(next);
    if (engine::Text* t = text.Get()) t->SetText(shown);
}

}  // namespace

// The search by name runs only while the handle is empty, so a weapon set that appears later is
// still found. Callers must expect null and treat it as having no weapon.
framework::PlayerWeaponSet* WeaponSetLink::Get(engine::Component& from) {
    if (!set_) {
        if (engine::SceneObject* holder = from.GetWorld().Find("FPS Weapons"))
            set_ = holder->GetComponent<framework::PlayerWeaponSet>();
    }
    return set_.Get();
}

void AmmoReadout::Update() {
    const framework::PlayerWeaponSet* set = weapons_.Get(*this);
    const framework::WeaponHandler* gun = set ? set->CurrentWeaponHandler() : nullptr;
    using Kind = framework::WeaponHandler::Kind;
    const bool armed = gun && gun->kind != Kind::Unarmed;
    Show(panel, armed);
    if (!armed) return;
    std::string line;
    // The order of the tests matters: a reload in progress hides the count, even with bullets
    // left. With bulletsLeft 12 and ammo 90 the line is "12 / 90".
    if (gun->kind == Kind::Grenade)
        line = fmt::format("GRENADES {}", gun->ammo);
    else if (gun->reloading)
        line = "RELOADING";
    else if (gun->bulletsLeft <= 0)
        line = "RELOAD";
    else
        line = fmt::format("{} / {}", gun->bulletsLeft, gun->ammo);
    SetText(text, shown_, std::move(line));
}

std::string ObjectiveLine::Describe() {
    std::string line;
    // A met objective adds nothing. With 3 enemies and 1 target left and the items collected, the
    // line reads "ENEMIES LEFT 3   TARGETS LEFT 1".
    auto add = [&line](bool met, int left, const char* what) {
        if (met) return;
        line += fmt::format("{}{} LEFT {}", line.empty() ? "" : "   ", what, std::max(0, left));
    };
    const int mission = Constants::selectedLevel;
    // Missions count from 1 and the array from 0, so mission 1 reads entry 0; a mission outside
    // the array gives 0 items.
    const int items = mission >= 1 && mission <= static_cast<int>(Constants::pickableItems.size())
                          ? Constants::pickableItems[static_cast<std::size_t>(mission - 1)]
                          : 0;
    add(Constants::allEnemiesDead, Constants::enemiesLeft, "ENEMIES");
    add(Constants::allTargetsDestroyed, Constants::targetsToDestroy, "TARGETS");
    add(Constants::allPickupsCollected, items, "ITEMS");
    // The hostages have a count of their own beside the health bar (HostageCounter): with
    // only they left the line has nothing to add.
    if (line.empty() && Constants::allHostagesSaved) line = "MISSION COMPLETE";
    return line;
}

void ObjectiveLine::Update() {
    std::string line = Constants::sceneToLoad == 1 ? Describe() : std::string();
    Show(panel, !line.empty());
    if (!line.empty()) SetText(text, shown_, std::move(line));
}

void HitMarker::Update() {
    const framework::PlayerWeaponSet* set = weapons_.Get(*this);
    const double now = Time().GameTime();
    // A changed count signals a new hit, so several hits between two frames show as one, with the
    // details of the latest.
    if (set && set->lastHit.count != seenCount_) {
        seenCount_ = set->lastHit.count;
        const auto& hit = set->lastHit;
        const bool strong = hit.killed || hit.weakSpot;
        // Each new hit sets the mark's end time afresh, while the kill notice runs on a timer of
        // its own.
        markUntil_ = now + (strong ? strongTime : markTime);
        const glm::vec4 tint = strong ? glm::vec4(1.0f, 0.25f, 0.2f, 1.0f) : glm::vec4(1.0f);
        if (engine::SceneObject* m = marker.Get()) {
            m->transform.SetLocalScale(glm::vec3(strong ? 1.35f : 1.0f));
            for (engine::UiImage* image : m->GetComponentsInChildren<engine::UiImage>(true))
                image->SetColor(tint);
        }
        if (hit.killed) {
            noticeUntil_ = now + noticeTime;
            if (engine::Text* t = killNotice.Get())
                t->SetText(hit.weakSpot ? "HEADSHOT" : "ENEMY DOWN");
        }
    }
    Show(marker, now < markUntil_);
    Show(noticePanel, now < noticeUntil_);
}

void ScopeOverlay::Update() {
    const framework::PlayerWeaponSet* set = weapons_.Get(*this);
    const framework::WeaponHandler* gun = set ? set->CurrentWeaponHandler() : nullptr;
    // The overlay is for strong zoom only: the weapon's zoomFov must be above 0 and no wider than
    // maxScopeFov.
    const bool scoped =
        set && set->zoomed && gun && gun->zoomFov > 0.0f && gun->zoomFov <= maxScopeFov;
    Show(scope, scoped);
    // The lens takes its width from its current height, read again each frame while scoped, so it
    // follows a change of screen size.
    if (engine::RectTransform* r = lens.Get(); r && scoped) r->SetSizeDelta({r->Size().y, 0.0f});
}

}  // namespace game
